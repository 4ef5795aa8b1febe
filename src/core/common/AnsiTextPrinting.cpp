// Apart from the rest of AnsiText: a program that never prints one links
// none of the streams (a static launcher would carry half a megabyte of them).
#include <ostream>

#include "core/common/AnsiText.h"

namespace qd {

std::ostream& operator<<(std::ostream& out, const AnsiText& text) {
    return out << text.bytes();
}

} // namespace qd
