/*
 * Restricted mode is chosen by the first argument alone: any argument beginning "/s" or "/S"
 * selects it, so "/S" and "/setup" both count and later arguments are never looked at.
 */
#include "core/shell/CommandLine.h"

#include "core/common/AnsiText.h"

namespace qd {

bool selectsRestrictedMode(const std::vector<std::string>& arguments) {
    return !arguments.empty() && asciiLower(arguments.front().substr(0, 2)) == "/s";
}

} // namespace qd
