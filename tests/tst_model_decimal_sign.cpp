// SPDX-License-Identifier: GPL-3.0-or-later
// The readouts' decimal sign under a locale, as the desktop (the C library's
// locale names) and the web page (browsers' language tags) name it: the
// language decides for French and English without asking the number rules,
// which decide for the others when their sign can be written.

#include "DecimalSign.h"

#include <QtTest>

#include <string>

class ModelDecimalSign : public QObject {
    Q_OBJECT
private slots:
    void sign_data();
    void sign();
};

void ModelDecimalSign::sign_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("rulesSign"); // what the platform's number rules say
    QTest::addColumn<QChar>("expected");
    QTest::addColumn<bool>("rulesAsked");

    // French everywhere writes a comma, even where a platform says otherwise.
    QTest::newRow("fr_FR.UTF-8") << "fr_FR.UTF-8" << QByteArray(",") << QChar(',') << false;
    QTest::newRow("fr_CH, rules with a point") << "fr_CH" << QByteArray(".") << QChar(',') << false;
    QTest::newRow("fr-CA") << "fr-CA" << QByteArray(",") << QChar(',') << false;
    QTest::newRow("fr_BE@euro") << "fr_BE@euro" << QByteArray(",") << QChar(',') << false;
    QTest::newRow("FR-be, upper case") << "FR-be" << QByteArray(",") << QChar(',') << false;
    QTest::newRow("fr alone") << "fr" << QByteArray(",") << QChar(',') << false;
    // English of the United States and Britain, or bare, writes a point.
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << QByteArray(".") << QChar('.') << false;
    QTest::newRow("en-GB") << "en-GB" << QByteArray(".") << QChar('.') << false;
    QTest::newRow("en alone") << "en" << QByteArray(".") << QChar('.') << false;
    // Other English and other languages: their number rules.
    QTest::newRow("en-ZA, a comma") << "en-ZA" << QByteArray(",") << QChar(',') << true;
    QTest::newRow("en-Latn-US, script first") << "en-Latn-US" << QByteArray(".") << QChar('.') << true;
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << QByteArray(",") << QChar(',') << true;
    QTest::newRow("de-CH") << "de-CH" << QByteArray(".") << QChar('.') << true;
    // North Frisian's code starts like French's; it is not French.
    QTest::newRow("frr_DE.UTF-8") << "frr_DE.UTF-8" << QByteArray(",") << QChar(',') << true;
    QTest::newRow("C") << "C" << QByteArray(".") << QChar('.') << true;
    QTest::newRow("no name") << "" << QByteArray(",") << QChar(',') << true;
    // A sign the readouts cannot write as one byte gives a point.
    QTest::newRow("ps_AF, U+066B") << "ps_AF.UTF-8" << QString(QChar(0x066b)).toUtf8() << QChar('.') << true;
    QTest::newRow("two characters") << "xx" << QByteArray(",,") << QChar('.') << true;
    QTest::newRow("no sign") << "xx" << QByteArray("") << QChar('.') << true;
    QTest::newRow("last ASCII character") << "xx" << QByteArray("\x7f") << QChar(0x7f) << true;
    QTest::newRow("first byte past ASCII") << "xx" << QByteArray("\x80") << QChar('.') << true;
}

void ModelDecimalSign::sign()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, rulesSign);
    QFETCH(QChar, expected);
    QFETCH(bool, rulesAsked);

    bool asked = false;
    const std::string name = locale.toStdString();
    const char sign = barosim::decimalSign(name, [&] {
        asked = true;
        return rulesSign.toStdString();
    });
    QCOMPARE(QChar::fromLatin1(sign), expected);
    QCOMPARE(asked, rulesAsked);
}

QTEST_GUILESS_MAIN(ModelDecimalSign)
#include "tst_model_decimal_sign.moc"
