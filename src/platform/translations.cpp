#include "platform/translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The print dialog's texts that Qt's own Japanese translation leaves in English (Qt 6.4): the
// duplex group and the page-range choice of its options tab.
class PrintDialogTexts : public QTranslator {
public:
  using QTranslator::QTranslator;
  QString translate(const char *context, const char *source, const char *, int) const override {
    static const QHash<QByteArray, QString> texts{
        {"Double Sided Printing", QStringLiteral("両面印刷")},
        {"Off", QStringLiteral("しない")},
        {"Long side binding", QStringLiteral("長辺綴じ")},
        {"Short side binding", QStringLiteral("短辺綴じ")},
        {"Pages", QStringLiteral("ページ指定")},
    };
    if (qstrcmp(context, "QPrintSettingsOutput") != 0)
      return {};
    return texts.value(QByteArray(source));
  }
  bool isEmpty() const override { return false; }
};

} // namespace

bool loadJapaneseTranslations(QCoreApplication &app) {
  auto *translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  // Installed first, so that Qt's file is asked first and these fill only its gaps.
  QCoreApplication::installTranslator(new PrintDialogTexts(&app));
  return QCoreApplication::installTranslator(translator);
}
