#pragma once
// The application's one printer, as the application object holds it: made on first use by
// whoever prints first, kept until the application ends or the system's default printer
// changes. The printer itself (export/ui/gxprinter.h) derives from this; the application
// object only owns it.

class ApplicationPrinter {
public:
    virtual ~ApplicationPrinter();
};
