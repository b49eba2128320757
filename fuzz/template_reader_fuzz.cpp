// Any bytes through the custom item template reader; a failed load leaves the items as they
// were, and what a load gives is written, read again and written again to the same bytes.
#include "FuzzSupport.h"

#include "files/DULOCustomItemTemplateReader.h"
#include "files/DULORecordXML.h"
#include "model/DULOWorkbook.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    DULOWorkbook workbook;
    auto before = std::make_shared<DULOCustomItem>();
    before->name = "kept";
    workbook.customItems = {before};

    const DULOReadResult result = readCustomItemTemplateFile(fuzz::bytesOf(data, size), workbook);
    if (!result.succeeded()) {
        fuzz::require(workbook.customItems.size() == 1 && workbook.customItems[0] == before,
                      "a failed template load changed the custom items");
        return 0;
    }

    const std::string first = getCustomItemTemplateXMLString(workbook);
    DULOWorkbook again;
    fuzz::require(readCustomItemTemplateFile(first, again).succeeded(),
                  "a written template does not read back");
    fuzz::requireSameBytes(first, getCustomItemTemplateXMLString(again), "template");
    return 0;
}
