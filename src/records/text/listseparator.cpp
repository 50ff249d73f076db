/*
 * Loads a separate locale object, reads its decimal mark and picks a separator that differs from
 * it.
 */
#include "records/text/listseparator.h"

#include <langinfo.h>
#include <locale.h>

#include <memory>

namespace {

struct LocaleFreer {
    void operator()(locale_t l) const { freelocale(l); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFreer>;

} // namespace

bool GetListSeparator(std::string& sep)
{
    LocaleHandle user(newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr)));
    if (!user) {
        sep = ",";
        return false;
    }
    const char* decimal = nl_langinfo_l(RADIXCHAR, user.get());
    // With a decimal comma, 1,5 would otherwise split into two fields.
    sep = decimal && decimal[0] == ',' ? ";" : ",";
    return true;
}
