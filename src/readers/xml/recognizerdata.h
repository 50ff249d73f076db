#pragma once
// RecognizerData: what an XML recogniser hangs on a record locator for its own Extract (the
// GenomeQuest recogniser's link from a hit to its alignment). The recogniser owns it; the
// locator only points at it.

class RecognizerData {
public:
    virtual ~RecognizerData() = default;
};
