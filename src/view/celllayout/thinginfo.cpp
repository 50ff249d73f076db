#include "view/celllayout/thinginfo.h"

void ThingInfo::Reset()
{
    measured_ = {};
    rect_ = {};
    selected_ = false;
}
