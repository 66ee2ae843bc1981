/*
 * Checks in one pass that bytes are well-formed UTF-8. ASCII bytes pass as they are. Each lead
 * byte sets how many continuation bytes follow, which payload bits it carries and the smallest
 * code point its length may encode, and the rebuilt code point must reach that minimum.
 */
#include "state/StrictUtf8.h"

namespace uma
{
bool isStrictUtf8 (std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*> (text.data());
    const auto* end = p + text.size();
    while (p < end)
    {
        const unsigned lead = *p++;
        if (lead < 0x80)
            continue;

        int extra;
        unsigned codePoint, minimum;
        // Leads 0xc0 and 0xc1 fall to the final else because they could only begin overlong forms.
        if (lead >= 0xc2 && lead <= 0xdf)
        {
            extra = 1;
            codePoint = lead & 0x1f;
            minimum = 0x80;
        }
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            extra = 2;
            codePoint = lead & 0x0f;
            minimum = 0x800;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            extra = 3;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        }
        else
            return false;

        if (end - p < extra)
            return false;
        for (int i = 0; i < extra; ++i, ++p)
        {
            if ((*p & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (*p & 0x3fu);
        }
        // Example: E0 80 AF rebuilds to 0x2F, below the three-byte minimum 0x800, so it fails.
        if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
    }
    return true;
}
} // namespace uma
