#pragma once

#include <QUrl>

#include <functional>

class QObject;

namespace dulo {

// Whether an address may be handed to the web browser: a valid http or https address with a
// host. Anything else (file:, javascript:, a program's own scheme) could run or open more than
// a web page, so the application never opens it.
bool isOpenableWebAddress(const QUrl &address);

// Opens the address in the user's default browser when isOpenableWebAddress allows it.
// Returns whether it was handed over. Where the desktop's opener (xdg-open) is what hands it
// over, it may find no browser after all: then `failedLater` is called once it says so, while
// `context` lives (it is not called for an opener stopped as the application quits).
bool openWebAddress(const QUrl &address, QObject *context = nullptr,
                    std::function<void()> failedLater = {});

} // namespace dulo
