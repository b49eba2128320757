// Any bytes through the project file reader; whatever it accepts, written, read again and
// written again, gives the same bytes.
#include "FuzzSupport.h"

#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::SilentAlerts alerts;
    const DULOProjectReadResult result = readProjectFile(fuzz::bytesOf(data, size), &alerts);
    if (!result.workbook)
        return 0;
    fuzz::require(!result.workbook->worksheets.empty(), "a read project has no worksheet");

    const std::string first = getXMLString(*result.workbook);
    const DULOProjectReadResult again = readProjectFile(first, &alerts);
    fuzz::require(again.succeeded() && again.workbook != nullptr,
                  "a written project does not read back");
    fuzz::requireSameBytes(first, getXMLString(*again.workbook), "project");
    return 0;
}
