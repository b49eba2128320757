#pragma once

#include "model/DULOAlerts.h"

#include <string>

namespace dulo {

// The text a question alert carries below its message: a one-line field (worksheet names) or a
// large multi-line editor (the project notes), or a one-line field that hides what is typed (a
// plan's password).
enum class TextAccessory { Field, Editor, Password };

// Alerts that can also ask for a text, as the document window does when it names a worksheet
// or edits the project notes.
class TextAlerts : public Alerts
{
public:
    // Shows the alert with an editable text below its message, filled with `text`, and returns
    // the index of the chosen button. `text` then holds what the user left in the accessory,
    // whichever button was chosen; the caller decides whether to keep it.
    virtual int runTextAlert(const AlertRequest &request, TextAccessory accessory,
                             std::string &text) = 0;
};

} // namespace dulo
