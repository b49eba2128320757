#pragma once

#include "files/DULOReadResult.h"
#include "files/DULOXMLParser.h"
#include "model/DULOWorkbook.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

// Reads a custom item template file ("dci"), keeping the state of one parse: the list and the
// item under construction and the field being read.
//
// The workbook's custom items, generated and the user's own alike, are replaced by those of the
// file only when the whole file has been read; a file that breaks off leaves them as they were.
class DULOCustomItemTemplateReader : private DULOXMLHandler
{
public:
    explicit DULOCustomItemTemplateReader(DULOWorkbook &workbook);

    DULOReadResult read(std::string_view bytes);

private:
    void startElement(DULOElement element, const char **attributes) override;
    void endElement(DULOElement element, std::string_view text) override;

    void reset();

    DULOWorkbook &m_workbook;
    std::optional<DULOWorkbook::CustomItemList> m_list;
    std::shared_ptr<DULOCustomItem> m_item;
    // Where the field being read stands in the custom item table; -1 for none.
    int m_field = -1;
};

// Reads a template file into the workbook's custom items with a reader of its own.
DULOReadResult readCustomItemTemplateFile(std::string_view bytes, DULOWorkbook &workbook);
