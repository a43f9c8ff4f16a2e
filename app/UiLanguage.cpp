/*
 * Switches the interface between the program's own texts and a translation loaded from the Qt
 * resources. Apply loads the new translation first and swaps translators only once that has
 * worked; the object keeps the installed translator alive until the next switch or its own
 * destruction. Code holds the one table of language codes: FromCode searches it in reverse, and
 * TakeCommandLineOption passes the option's value to FromCode.
 */
#include "app/UiLanguage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

UiLanguageSwitch::UiLanguageSwitch() = default;

UiLanguageSwitch::~UiLanguageSwitch()
{
    if (m_translator != nullptr)
        QCoreApplication::removeTranslator(m_translator.get());
}

bool UiLanguageSwitch::Apply(UiLanguage language)
{
    if (language == m_current)
        return true;
    std::unique_ptr<QTranslator> next;
    if (language != UiLanguage::Default) {
        next = std::make_unique<QTranslator>();
        if (!next->load(QStringLiteral(":/i18n/velun_%1.qm").arg(Code(language))))
            return false;
    }
    // The old translator leaves the application before the assignment below destroys it.
    if (m_translator != nullptr)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator = std::move(next);
    if (m_translator != nullptr)
        QCoreApplication::installTranslator(m_translator.get());
    // Set before the posted events go out, so a window that asks Current() while retranslating
    // gets the new language.
    m_current = language;
    // The application posts the change to every window; deliver it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

QString UiLanguageSwitch::Code(UiLanguage language)
{
    switch (language) {
    case UiLanguage::Indonesian:
        return QStringLiteral("id");
    case UiLanguage::English:
        return QStringLiteral("en");
    case UiLanguage::Default:
        break;
    }
    return QString();
}

std::optional<UiLanguage> UiLanguageSwitch::FromCode(const QString& code)
{
    for (UiLanguage language :
         {UiLanguage::Default, UiLanguage::Indonesian, UiLanguage::English}) {
        if (code == Code(language))
            return language;
    }
    return std::nullopt;
}

std::optional<UiLanguage> UiLanguageSwitch::TakeCommandLineOption(QStringList& arguments)
{
    std::optional<UiLanguage> language;
    const QString option = QStringLiteral("--lang");
    // No increment here: after a removal the next argument has moved into position i.
    for (qsizetype i = 0; i < arguments.size();) {
        if (arguments[i] == option) {
            if (i + 1 < arguments.size()) {
                // The last option wins, even when its unknown code turns an earlier valid choice
                // into nullopt.
                language = FromCode(arguments[i + 1]);
                arguments.remove(i, 2);
            } else {
                // A trailing option without a value is dropped and leaves an earlier choice in
                // force.
                arguments.remove(i);
            }
        } else if (arguments[i].startsWith(option + QLatin1Char('='))) {
            // The option has 6 characters, so mid(7) turns "--lang=id" into "id"; "--lang=" leaves
            // an empty code, which selects Default.
            language = FromCode(arguments[i].mid(option.size() + 1));
            arguments.remove(i);
        } else {
            ++i;
        }
    }
    return language;
}

namespace {
// Qt's own texts on the buttons of our message boxes. Our translations carry them too, so that
// a box reads in one language.
[[maybe_unused]] constexpr const char* kQtButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
};
} // namespace
