#pragma once

#include "platform/TextAlerts.h"

#include <QPointer>
#include <QWidget>

namespace dulo {

// Shows the model's and the document's alerts as modal message boxes over one window.
//
// The first button of a request is the default one (Return); a button titled "Cancel" answers
// Escape, as does the last button when there is no "Cancel".
class QtAlerts : public TextAlerts
{
public:
    // Accessory sizes, in device-independent pixels.
    static constexpr int kFieldWidth = 200;
    static constexpr int kFieldHeight = 24;
    static constexpr int kEditorSize = 400;

    // `parent` is the window the alerts belong to; it may go away before the alerts do.
    explicit QtAlerts(QWidget *parent = nullptr);

    int runAlert(const AlertRequest &request) override;
    int runTextAlert(const AlertRequest &request, TextAccessory accessory,
                     std::string &text) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace dulo
