#include "files/DULOPriceListReader.h"

#include "files/DULOPropertyIndex.h"
#include "files/DULORecordXML.h"
#include "model/DULOPricing.h"

#include <utility>

DULOPriceListReader::DULOPriceListReader(DULOPricing &pricing) : m_pricing(pricing) {}

DULOReadResult DULOPriceListReader::read(std::string_view bytes)
{
    m_item.reset();
    m_property = DULOPropertyIndex::None;
    DULOReadResult result = DULOXMLParser::parse(bytes, *this);
    result.setFailureMessage();
    m_item.reset();
    m_property = DULOPropertyIndex::None;
    return result;
}

void DULOPriceListReader::startElement(DULOElement element, const char **)
{
    m_property = DULOPropertyIndex::None;
    switch (element) {
    case DULOElement::PriceItems:
        m_pricing.clear();
        break;
    case DULOElement::PriceItem:
        m_item = std::make_shared<DULOPriceItem>();
        break;
    case DULOElement::PartSize:
    case DULOElement::PartType:
    case DULOElement::Price:
        m_property = getPropertyIndexWithElement(element);
        break;
    default:
        break;
    }
}

void DULOPriceListReader::endElement(DULOElement element, std::string_view text)
{
    if (element == DULOElement::PriceItem) {
        if (m_item)
            m_pricing.addPriceItem(std::move(m_item));
        m_item.reset();
        return;
    }
    if (m_property != DULOPropertyIndex::None) {
        if (m_item)
            setValue(*m_item, text, m_property);
        m_property = DULOPropertyIndex::None;
    }
}

DULOReadResult readPriceListFile(std::string_view bytes, DULOPricing &pricing)
{
    return DULOPriceListReader(pricing).read(bytes);
}
