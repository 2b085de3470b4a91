/*
 * Decodes an exception's what() bytes as UTF-8 to get the user's text.
 */
#include "base/async/user_message.h"

namespace qf {

QString userMessage(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace qf
