#include "readers/registerreaders.h"

#include "readers/readerregistry.h"

// Each reader's header joins here as its reader is added.
#include "readers/csv/csvreader.h"
#include "readers/dialog/dialogtagreader.h"
#include "readers/html/htmltablereader.h"
#include "readers/questel/questelreader.h"
#include "readers/rtf/rtfhostreader.h"
#include "readers/scifinder/scifinderreader.h"
#include "readers/scifinder/taggedreader.h"
#include "readers/stn/stnreader.h"
#include "readers/xml/xmlreader.h"
#include "readers/xmlrecognizers/registerrecognizers.h"

namespace {
constexpr unsigned kOffered = ReaderRegistration::kOffered;
} // namespace

void RegisterReaders(ReaderRegistry& registry)
{
    // One line per reader, in this order: RTF, STN, SciFinder, Questel-Orbit, CSV, Dialog TAG,
    // HTML table, CA CD-ROM tagged, XML. A reader not built yet keeps its comment line. Form:
    //   registry.Register({description, filter, name, ReaderFactoryFor<YourReader>(), flags});
    //
    // --- reader registrations, one line each ---------------------------------------------
    registry.Register({"Rich Text Format (RTF) Files", "RTF Files (*.rtf)|*.rtf|", "RTF", ReaderFactoryFor<RTFHostReader>(), kOffered});
    registry.Register({"STN Classic", "STN Files (*.txt;*.trn)|*.txt;*.trn|", "STN", ReaderFactoryFor<STNReader>(), kOffered});
    registry.Register({"SciFinder tagged export", "SciFinder tagged (*.txt)|*.txt|", "SciFinder", ReaderFactoryFor<SciFinderReader>(), kOffered});
    registry.Register({"Questel Orbit", "Questel Files (*.txt;*.trn)|*.txt;*.trn|", "Questel", ReaderFactoryFor<QuestelReader>(), kOffered});
    registry.Register({"comma-separated values", "CSV Files (*.txt;*.csv)|*.txt;*.csv|", "CSV", ReaderFactoryFor<CSVReader>(), kOffered});
    registry.Register({"Dialog TAG", "Dialog TAG Files (*.ref;*.trn;*.txt)|*.txt;*.trn;*.ref|", "Dialog", ReaderFactoryFor<DialogTAGReader>(), kOffered});
    registry.Register({"IDdb exports", "HTML Files (*.htm;*.html)|*.htm;*.html|", "HTMLTable", ReaderFactoryFor<HTMLTableReader>(), kOffered});
    registry.Register({"CA CD-ROM", "Tagged Files (*.txt)|*.txt|", "Tagged", ReaderFactoryFor<TaggedReader>(), 0});
    registry.Register({"XML data", "XML Files (*.xml)|*.xml|", "XML", ReaderFactoryFor<XMLReader>(), kOffered});
    RegisterRecognizers(); // the XML reader's recognisers, by root element
    // --- end of reader registrations -----------------------------------------------------
}

void RegisterReaders()
{
    RegisterReaders(ReaderRegistry::Instance());
}
