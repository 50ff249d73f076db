#include "readers/recordinfo.h"

RecordInfo::~RecordInfo() = default;
