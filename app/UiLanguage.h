#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTranslator;

// The language of the user interface. Default shows every text as the program writes it
// (Indonesian, with the framework's messages and the context menus in English); the others
// load a translation that puts every text into one language.
enum class UiLanguage { Default, Indonesian, English };

// Owns the translator of the chosen language and installs it in the application; the windows
// retranslate themselves on the language change this sends them. Must not outlive the
// QCoreApplication.
class UiLanguageSwitch {
public:
    UiLanguageSwitch();
    ~UiLanguageSwitch();
    UiLanguageSwitch(const UiLanguageSwitch&) = delete;
    UiLanguageSwitch& operator=(const UiLanguageSwitch&) = delete;

    // Switches to `language`; every window has its new texts when this returns. False when the
    // translation could not be loaded (the language stays as it was).
    bool Apply(UiLanguage language);
    UiLanguage Current() const { return m_current; }

    // "id", "en", or empty for the default; the choice as settings and the command line write it.
    static QString Code(UiLanguage language);
    static std::optional<UiLanguage> FromCode(const QString& code);

    // Removes "--lang CODE" or "--lang=CODE" from the arguments and returns the language it
    // names; nullopt when there is none or the code is unknown.
    static std::optional<UiLanguage> TakeCommandLineOption(QStringList& arguments);

private:
    std::unique_ptr<QTranslator> m_translator;
    UiLanguage m_current = UiLanguage::Default;
};
