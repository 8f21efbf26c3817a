#include "render/animations.h"

#include <gtest/gtest.h>

namespace signcast {
namespace {

// The codes come from the profile (settings), the pictures from here: every code a palette
// entry stores, on every kind of sign, must have a picture's place among the letters, all but
// '8', which no palette draws.
TEST(Animations, EveryStoredCodeHasAPlaceAmongTheLetters) {
    for (const int protocol : {1, 2, 4}) {
        for (const char* signature : {"", "364"}) {
            Settings settings;
            settings.protocol = protocol;
            settings.signature = signature;
            for (int entry = 0; entry < kAnimationEntries; ++entry) {
                const char code = animationCode(settings, entry);
                if (code == '8') continue;
                EXPECT_NE(kAnimationLetters.find(code), std::string_view::npos)
                    << "protocol " << protocol << ", signature '" << signature << "', entry "
                    << entry << ": code " << code;
            }
        }
    }
}

}  // namespace
}  // namespace signcast
