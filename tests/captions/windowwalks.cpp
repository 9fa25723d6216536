// The program's other windows: the frame's, the optimizer's, the views' and
// the statistics'.
#include "tests/captions/captionwalks.h"

QList<CaptionWalk> windowWalks()
{
    return {};
}
