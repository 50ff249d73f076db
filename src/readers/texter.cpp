#include "readers/texter.h"

Texter::~Texter() = default;
