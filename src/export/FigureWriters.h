#pragma once

#include "export/CsvWriter.h"
#include "export/ExportFigures.h"
#include "export/JsonWriter.h"

#include <variant>

namespace dulo::exports {

// A subject's figures through the JSON and CSV writers, in the order of the list of figures.
class FigureWriters
{
public:
    // Each figure as a member of the object being written.
    template <typename Subject> static void writeMembers(JsonWriter &json, const Subject &subject)
    {
        forEachValue(subject, [&json](const Figure<Subject> &figure, const FigureValue &value) {
            json.key(figure.name);
            std::visit([&json](const auto &v) { json.value(v); }, value);
        });
    }

    // The figures as one object.
    template <typename Subject> static void writeObject(JsonWriter &json, const Subject &subject)
    {
        json.beginObject();
        writeMembers(json, subject);
        json.endObject();
    }

    // The figures' names, as the heading row of a CSV table (the row is not ended). The CSV
    // tables leave the JSON's own figures out, as the spreadsheet does.
    template <typename Subject> static void writeHeadings(CsvWriter &csv)
    {
        forEachFigure<Subject>([&csv](const Figure<Subject> &figure) {
            if (figure.shown != Shown::JsonOnly)
                csv.field(figure.name);
        });
    }

    // The figures of one subject as a CSV row (the row is not ended).
    template <typename Subject> static void writeFields(CsvWriter &csv, const Subject &subject)
    {
        forEachValue(subject, [&csv](const Figure<Subject> &figure, const FigureValue &value) {
            if (figure.shown != Shown::JsonOnly)
                std::visit([&csv](const auto &v) { csv.field(v); }, value);
        });
    }
};

} // namespace dulo::exports
