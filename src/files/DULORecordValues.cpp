// Reading a field's text by the rules of its kind, the fixed words of the files, and setValue of
// every record by property index.
#include "files/DULOFileDates.h"
#include "files/DULOFileNumbers.h"
#include "files/DULORecordFields.h"
#include "files/DULORecordXML.h"
#include "model/DULOManHourCalculator.h"
#include "model/DULOMeasurement.h"
#include "model/DULOWallData.h"

#include <chrono>

namespace {

struct Word
{
    std::string_view word;
    std::int32_t value;
};

// The words of one kind of fixed words, and the word written for a value none of them has.
struct Words
{
    const Word *begin;
    const Word *end;
    std::string_view otherwise;
};

constexpr Word kMeasurementWords[] = {
    {"Imperial", DULOMeasurement::Imperial},
    {"Metric", DULOMeasurement::Metric},
};

constexpr Word kComplexityWords[] = {
    {"None", DULOComplexityRating::None},       {"Minor", DULOComplexityRating::Minor},
    {"Average", DULOComplexityRating::Average}, {"AboveAvg", DULOComplexityRating::AboveAverage},
    {"Intense", DULOComplexityRating::Intense},
};

constexpr Word kExperienceWords[] = {
    {"Low", DULOExperienceRating::Low},
    {"Average", DULOExperienceRating::Average},
    {"High", DULOExperienceRating::High},
};

constexpr Word kConditionWords[] = {
    {"Poor", DULOConditionRating::Poor},
    {"Average", DULOConditionRating::Average},
    {"Ideal", DULOConditionRating::Ideal},
};

template <std::size_t Size>
constexpr Words wordsOf(const Word (&words)[Size], std::string_view otherwise)
{
    return {words, words + Size, otherwise};
}

// Only the measurement and the ratings have word lists here; block sizes and part types are
// the catalogue's (DULOWallData).
Words getWordsWithKind(DULOFieldKind kind)
{
    switch (kind) {
    case DULOFieldKind::Measurement:
        return wordsOf(kMeasurementWords, "Metric");
    case DULOFieldKind::Complexity:
        return wordsOf(kComplexityWords, "Average");
    case DULOFieldKind::Experience:
        return wordsOf(kExperienceWords, "Average");
    case DULOFieldKind::Condition:
        return wordsOf(kConditionWords, "Average");
    default:
        return {nullptr, nullptr, {}};
    }
}

} // namespace

void readFieldText(DULOFieldKind kind, std::int32_t &field, std::string_view text)
{
    switch (kind) {
    case DULOFieldKind::Count:
        field = dulo::parseInteger(text);
        break;
    case DULOFieldKind::BlockSize:
        field = DULOWallData::getBlockSizeWithBasicSizeString(std::string(text));
        break;
    case DULOFieldKind::PartType:
        field = DULOWallData::getBlockTypeWithBasicPartString(std::string(text));
        break;
    default: {
        // The measurement and rating words are exact and case-sensitive; any other text keeps
        // the value the field had.
        const Words words = getWordsWithKind(kind);
        for (const Word *word = words.begin; word != words.end; ++word) {
            if (word->word == text) {
                field = word->value;
                break;
            }
        }
        break;
    }
    }
}

void readFieldText(DULOFieldKind, double &field, std::string_view text)
{
    field = dulo::parseDouble(text);
}

void readFieldText(DULOFieldKind, bool &field, std::string_view text)
{
    field = dulo::parseBoolean(text);
}

void readFieldText(DULOFieldKind, std::string &field, std::string_view text)
{
    field = text;
}

void readFieldText(DULOFieldKind, DULODate &field, std::string_view text)
{
    // A missing or unreadable date reads as the moment the file is opened.
    field = dulo::parseProjectDate(text).value_or(std::chrono::system_clock::now());
}

std::string getFieldWord(DULOFieldKind kind, std::int32_t value)
{
    switch (kind) {
    case DULOFieldKind::BlockSize:
        // A size without a basic string (a price entry whose file gave none keeps size 0) is
        // written as "Eight": any unknown word reads back as the 8-inch block, so the file says
        // what it will load as and saving it again gives the same bytes.
        return DULOWallData::getBasicSizeStringWithBlockSize(value).value_or("Eight");
    case DULOFieldKind::PartType:
        // Part types outside the catalogue are written like "no part" (empty), which reads back
        // as 17.
        return DULOWallData::getBasicPartStringWithBlockType(value).value_or("");
    default: {
        const Words words = getWordsWithKind(kind);
        for (const Word *word = words.begin; word != words.end; ++word) {
            if (word->value == value)
                return std::string(word->word);
        }
        return std::string(words.otherwise);
    }
    }
}

void setValue(DULOWorkbook &workbook, std::string_view text, std::int32_t index)
{
    readFieldWithIndex(workbook, index, text);
}

void setValue(DULOConcrete &concrete, std::string_view text, std::int32_t index)
{
    readFieldWithIndex(concrete, index, text);
}

void setValue(DULOOpening &opening, std::string_view text, std::int32_t index)
{
    readFieldWithIndex(opening, index, text);
}

void setValue(DULORebar &rebar, std::string_view text, std::int32_t index)
{
    readFieldWithIndex(rebar, index, text);
}

void setValue(DULOTilt &tilt, std::string_view text, std::int32_t index)
{
    readFieldWithIndex(tilt, index, text);
}

void setValue(DULOWall &wall, std::string_view text, std::int32_t index)
{
    readFieldWithIndex(wall, index, text);
}

void setValue(DULOManHours &manHours, std::string_view text, std::int32_t index)
{
    readFieldWithIndex(manHours, index, text);
}

void setValue(DULOPriceItem &item, std::string_view text, std::int32_t index)
{
    readFieldWithIndex(item, index, text);
}

void setValue(DULOCustomItem &item, std::string_view text, std::int32_t index)
{
    readFieldWithIndex(item, index, text);
}
