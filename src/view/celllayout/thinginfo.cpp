#include "view/celllayout/thinginfo.h"

// Alignment and colours stay; whatever the view puts into a descriptor is put there anew.
void ThingInfo::Reset()
{
    shown_ = true;
    size_ = 0;
    text_.clear();
    font_ = nullptr;
    measured_ = {};
    rect_ = {};
    selected_ = false;
}
