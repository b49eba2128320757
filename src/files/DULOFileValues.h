#pragma once

// How the project, price list and template files spell their values, both ways: numbers and
// booleans, the project date, and texts with the check of their UTF-8. A file that needs one
// of these includes its own header; this one gathers them for the code that has not yet.
#include "files/DULOFileDates.h"
#include "files/DULOFileNumbers.h"
#include "files/DULOFileText.h"
#include "model/DULOUTF8.h"
