#pragma once

#include <string>
#include <vector>

namespace dulo {

enum class AlertStyle { Informational, Warning, Critical };

// What the model asks the user: a message, an informative text and the button titles
// in the order they are shown.
struct AlertRequest
{
    std::string message;
    std::string informativeText;
    AlertStyle style = AlertStyle::Warning;
    std::vector<std::string> buttons;
    // The button Return presses: the first unless a question would be safer answered no.
    int defaultButton = 0;
};

// Shows modal alerts on behalf of the model. The application implements it with
// message boxes, the command line writes to stderr, and the tests record the requests.
class Alerts
{
public:
    virtual ~Alerts() = default;

    // Shows the alert and returns the index of the chosen button.
    virtual int runAlert(const AlertRequest &request) = 0;
};

} // namespace dulo
