#pragma once

#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "platform/QtAlerts.h"
#include "ui/document/ProjectDocument.h"

#include <memory>

// A page's project, as the window hands a page one: a document with one worksheet, whose
// alerts are message boxes as in the application and whose changes are steps of its history.
struct PageDocument
{
    dulo::QtAlerts alerts;
    ProjectDocument document{alerts};

    DULOWorkbook &workbook() { return document.workbook(); }
    // The worksheet a page shows first.
    std::shared_ptr<DULOWorksheet> worksheet() { return document.workbook().worksheets.front(); }
};
