#include "shell/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace signcast {

// Reading the configuration is safe beside the main thread: whichever thread finishes second
// drops its copy and uses the first.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

}  // namespace signcast
