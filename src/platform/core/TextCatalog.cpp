// The catalog DrawTextLine looks each line up in; empty unless the executable asked for another language.
#include "platform/TextCatalog.h"

#include <cstring>

namespace {
const TextTranslation* catalog = nullptr;
int catalogSize = 0;
} // namespace

void SetTextTranslations(const TextTranslation* entries, int count) {
    catalog = count > 0 ? entries : nullptr;
    catalogSize = count > 0 ? count : 0;
}

const char* TranslatedText(const char* text) {
    for (int i = 0; i < catalogSize; ++i) {
        if (std::strcmp(catalog[i].original, text) == 0)
            return catalog[i].translation;
    }
    return text;
}
