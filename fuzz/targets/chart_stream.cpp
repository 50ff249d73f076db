// The persistent-stream loaders of the chart model (cells and their entries and pictures,
// rows, columns, page setups) beside the record classes a chart stores with them: objects
// read one after another, of whatever registered class the stream names.

#include "fuzzstream.h"

#include "chart/model/chartmodelhost.h"
#include "platform/xgrallixexception.h"
#include "records/document/recordstreamables.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzReadStream(data, size, [size](ipstream& is) {
        try {
            // Each object takes at least one byte; the bound only keeps a fault from hanging.
            for (std::size_t i = 0; i <= size && is.good() && is.remaining() > 0; ++i)
                is.readObjectPtr();
        } catch (const XGrallixException&) {
            // A row whose cell list cannot be made: the model's answer to a corrupt chart.
        }
    });
    return 0;
}
