#pragma once
class QCoreApplication;

// Loads Qt's Japanese translations so that the standard dialogs and message-box buttons read
// はい / いいえ / キャンセル / OK whatever the user's locale. False when they are not installed.
bool loadJapaneseTranslations(QCoreApplication &app);
