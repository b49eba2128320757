#include "files/DULOCustomItemTemplateReader.h"

#include "files/DULOPropertyIndex.h"
#include "files/DULORecordXML.h"

#include <utility>

DULOCustomItemTemplateReader::DULOCustomItemTemplateReader(DULOWorkbook &workbook)
    : m_workbook(workbook)
{
}

void DULOCustomItemTemplateReader::reset()
{
    m_list.reset();
    m_item.reset();
    m_property = DULOPropertyIndex::None;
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
    m_property = DULOPropertyIndex::None;
    switch (element) {
    case DULOElement::CustomItems:
        m_list.emplace();
        break;
    case DULOElement::CustomItem:
        m_item = std::make_shared<DULOCustomItem>();
        break;
    case DULOElement::Name:
    case DULOElement::Quantity:
    case DULOElement::Unit:
    case DULOElement::Cost:
    case DULOElement::TiedToWorkbook:
    case DULOElement::CalculatorType:
    case DULOElement::Visible:
        m_property = getPropertyIndexWithElement(element);
        break;
    default:
        break;
    }
}

void DULOCustomItemTemplateReader::endElement(DULOElement element, std::string_view text)
{
    if (element == DULOElement::CustomItem) {
        if (m_item && m_list)
            m_list->push_back(std::move(m_item));
        m_item.reset();
        return;
    }
    if (m_property != DULOPropertyIndex::None) {
        if (m_item)
            setValue(*m_item, text, m_property);
        m_property = DULOPropertyIndex::None;
    }
}

DULOReadResult readCustomItemTemplateFile(std::string_view bytes, DULOWorkbook &workbook)
{
    return DULOCustomItemTemplateReader(workbook).read(bytes);
}
