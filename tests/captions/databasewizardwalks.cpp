// The database wizard's pages in every database type and branch.
#include "tests/captions/captionwalks.h"

QList<CaptionWalk> databaseWizardWalks()
{
    return {};
}
