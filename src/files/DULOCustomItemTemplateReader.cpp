/*
 * Builds a list of custom items from parser events and hands it to the workbook in one move once
 * the parse has succeeded. The start of an element opens the list, an item or a field; its end
 * stores the field's text or appends the finished item. State is cleared before and after each
 * read, so one reader can be used again.
 */
#include "files/DULOCustomItemTemplateReader.h"

#include "files/DULOPropertyIndex.h"
#include "files/DULORecordFields.h"

#include <utility>

DULOCustomItemTemplateReader::DULOCustomItemTemplateReader(DULOWorkbook &workbook)
    : m_workbook(workbook)
{
}

void DULOCustomItemTemplateReader::reset()
{
    m_list.reset();
    m_item.reset();
    m_field = -1;
}

DULOReadResult DULOCustomItemTemplateReader::read(std::string_view bytes)
{
    reset();
    DULOReadResult result = DULOXMLParser::parse(bytes, *this);
    // A file without a CustomItems element leaves the job summary without lines.
    if (result.succeeded())
        m_workbook.customItems = m_list ? std::move(*m_list) : DULOWorkbook::CustomItemList();
    result.setFailureMessage();
    reset();
    return result;
}

void DULOCustomItemTemplateReader::startElement(DULOElement element, const char **)
{
    m_field = -1;
    switch (element) {
    case DULOElement::CustomItems:
        // A second CustomItems element starts the list afresh, dropping the items gathered so far.
        m_list.emplace();
        break;
    case DULOElement::CustomItem:
        m_item = std::make_shared<DULOCustomItem>();
        break;
    default:
        m_field = getFieldPositionWithElement(DULORecordKind::CustomItem, element);
        break;
    }
}

void DULOCustomItemTemplateReader::endElement(DULOElement element, std::string_view text)
{
    if (element == DULOElement::CustomItem) {
        // An item that ends outside a list is discarded.
        if (m_item && m_list)
            m_list->push_back(std::move(m_item));
        m_item.reset();
        return;
    }
    if (m_field >= 0) {
        if (m_item)
            readField(*m_item, m_field, text);
        // Cleared so that the end of an enclosing element is not read as this field again.
        m_field = -1;
    }
}

DULOReadResult readCustomItemTemplateFile(std::string_view bytes, DULOWorkbook &workbook)
{
    return DULOCustomItemTemplateReader(workbook).read(bytes);
}
