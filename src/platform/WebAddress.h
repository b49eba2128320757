#pragma once

#include <QUrl>

namespace dulo {

// Whether an address may be handed to the web browser: a valid http or https address with a
// host. Anything else (file:, javascript:, a program's own scheme) could run or open more than
// a web page, so the application never opens it.
bool isOpenableWebAddress(const QUrl &address);

// Opens the address in the user's default browser when isOpenableWebAddress allows it.
// Returns whether it was handed over.
bool openWebAddress(const QUrl &address);

} // namespace dulo
