#include "files/DULOPriceListReader.h"

#include "files/DULOPropertyIndex.h"
#include "files/DULORecordFields.h"
#include "model/DULOPricing.h"

#include <utility>

DULOPriceListReader::DULOPriceListReader(DULOPricing &pricing) : m_pricing(pricing) {}

DULOReadResult DULOPriceListReader::read(std::string_view bytes)
{
    m_item.reset();
    m_field = -1;
    m_sawPriceItems = false;
    m_priceItemsOpen = 0;
    DULOReadResult result = DULOXMLParser::parse(bytes, *this);
    result.setFailureMessage();
    if (result.succeeded() && !m_sawPriceItems) {
        result.message = DULOFileMessage::OpenError;
        result.problem = DULOReadProblem::NoPriceItems;
    }
    m_item.reset();
    m_field = -1;
    return result;
}

void DULOPriceListReader::startElement(DULOElement element, const char **)
{
    m_field = -1;
    switch (element) {
    case DULOElement::PriceItems:
        m_pricing.clear();
        m_sawPriceItems = true;
        ++m_priceItemsOpen;
        break;
    case DULOElement::PriceItem:
        if (m_priceItemsOpen > 0)
            m_item = std::make_shared<DULOPriceItem>();
        else
            m_item.reset();
        break;
    default:
        m_field = getFieldPositionWithElement(DULORecordKind::PriceItem, element);
        break;
    }
}

void DULOPriceListReader::endElement(DULOElement element, std::string_view text)
{
    if (element == DULOElement::PriceItems) {
        --m_priceItemsOpen;
        return;
    }
    if (element == DULOElement::PriceItem) {
        if (m_item)
            m_pricing.addPriceItem(std::move(m_item));
        m_item.reset();
        return;
    }
    if (m_field >= 0) {
        if (m_item)
            readField(*m_item, m_field, text);
        m_field = -1;
    }
}

DULOReadResult readPriceListFile(std::string_view bytes, DULOPricing &pricing)
{
    return DULOPriceListReader(pricing).read(bytes);
}
