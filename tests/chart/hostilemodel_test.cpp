// Randomized damage of the chart model's stored objects, beyond the cut-and-change-every-byte
// runs of each class's own test: several bytes changed at once, and the result cut short.

#include "chart/cells/chartcell.h"
#include "chart/columns/column.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "chartmodeltesting.h"

#include <random>
#include <vector>

namespace {

class HostileModelTest : public ChartModelTest {};

TEST_F(HostileModelTest, TheAllocationProbeSeesLargeAllocations)
{
    // The bounds checked after damaged reads would hold trivially if the probe missed allocations,
    // so this shows that it notices them.
    AllocationProbe probe;
    std::vector<char> big(100000);
    EXPECT_GE(probe.Largest(), 100000u);
}

// Reads damaged copies of good bytes; every read ends normally or with XStreamError and
// allocates within the bound (RunHostileReads' rules).
void DamageAtRandom(const std::string& good, unsigned seed, int rounds,
                    const std::function<void(ipstream&)>& read)
{
    // A fixed seed gives the same damage on every run. The rounds draw from one generator, so a
    // failing round is reproduced by running from the first.
    std::mt19937 rng(seed);
    for (int round = 0; round < rounds; ++round) {
        std::string bytes = good;
        const int changes = 1 + static_cast<int>(rng() % 8);
        // The good bytes must not be empty, as the position is taken modulo their size.
        for (int i = 0; i < changes; ++i)
            bytes[rng() % bytes.size()] = static_cast<char>(rng());
        // About one round in four is also cut, to any length from 0 up to the full size.
        if (rng() % 4 == 0)
            bytes.resize(rng() % (bytes.size() + 1));
        std::istringstream in(bytes);
        ipstream is(in);
        AllocationProbe probe;
        try {
            read(is);
        } catch (const XStreamError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "round " << round << ": " << e.what();
        }
        // The bound follows the damaged length, so a changed count cannot make a short input claim
        // a large block.
        EXPECT_LE(probe.Largest(), AllocationBound(bytes.size())) << "round " << round;
    }
}

TEST_F(HostileModelTest, RowsWithManyCells)
{
    Row row;
    row.SetRecordKey(99);
    row.SetPublisherUrl("http://example.org/record");
    for (int i = 0; i < 12; ++i) {
        // Cells 4 and 9 become image cells and the other ten hold text, so damage can hit both
        // kinds within one row.
        if (i % 5 == 4) {
            row.AddImageCell(nullptr);
            row.GetCell(i)->SetImageNumber(i);
        } else {
            row.AddTextCell(("cell " + std::to_string(i) + "\r\nsecond line").c_str());
            row.GetCell(i)->AddEntry("more", 3);
            row.GetCell(i)->SetHighlight(0x2000000 | i);
        }
    }
    const std::string good = StoreObject(row);
    DamageAtRandom(good, 1, 3000, [](ipstream& is) {
        Row back;
        is.readObject(back);
    });
}

TEST_F(HostileModelTest, ColumnsWithSubColumns)
{
    ColumnSpec spec;
    // The second line of the title holds three pairs of number and name, which give the stored
    // column its sub-columns.
    spec.title = "Table\n10\tOne\t20\tTwo\t30\tThree";
    spec.tag = "TAB";
    spec.note = std::string("note");
    Column column(spec, 2, 0);
    const std::string good = StoreObject(column);
    DamageAtRandom(good, 2, 3000, [](ipstream& is) {
        Column back;
        is.readObject(back);
    });
}

TEST_F(HostileModelTest, PageSetups)
{
    PgData page;
    // A default page setup is enough here, as the damage supplies the unusual values.
    DamageAtRandom(StoreObject(page), 3, 2000, [](ipstream& is) {
        PgData back;
        is.readObject(back);
    });
}

} // namespace
