#pragma once
class QCoreApplication;

// Loads Qt's Japanese translations so that the standard dialogs and message-box buttons read
// はい / いいえ / キャンセル / OK whatever the user's locale, and the print dialog's texts that Qt's
// translation leaves in English. False when they are not installed.
bool loadJapaneseTranslations(QCoreApplication &app);
