#pragma once
// Percent escaping of URL parts: every byte of the UTF-8 text outside A-Z a-z 0-9 - _ . ~ becomes
// %XX with upper-case hex digits, a space included (%20, never '+').
#include <string>
#include <string_view>

namespace platform::text {

std::string EscapeUrl(std::string_view text);
// The escaping that request signing and the stand-in server's signature check share: letters,
// digits, * - . _ and the space stay; every other byte becomes %XX with upper-case hex digits.
std::string EscapeForSigning(std::string_view text);
// Decodes %XX (either case); with plusIsSpace, '+' decodes to a space (form bodies). A '%' not
// followed by two hex digits is kept as it is.
std::string UnescapeUrl(std::string_view text, bool plusIsSpace = false);
// An address as log lines show it: the query keeps its names but not their values ("?a=&b="), and
// the fragment is dropped, since values carry keys, tokens and signatures.
std::string WithoutQueryValues(std::string_view url);

}  // namespace platform::text
