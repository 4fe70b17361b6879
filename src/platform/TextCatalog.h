// Lines of text the game draws, lettered in another language: the executable hands over a catalog, and
// DrawTextLine draws each listed line's translation in its place (as gettext maps its source strings).
#pragma once

struct TextTranslation {
    const char* original;
    const char* translation;
};

// From now on each line equal to an entry's original is drawn as its translation; an empty catalog
// (nullptr, 0) takes them all back. The entries must stay alive while they are in use.
void SetTextTranslations(const TextTranslation* entries, int count);
// The line to draw for `text`: its translation, or `text` itself.
const char* TranslatedText(const char* text);
