/*
 * Keeps a number and the text that shows it in step. textUebernehmen parses the text and
 * multiplies it by the factor, and zahltext divides the number back for display. gezeigt_ records
 * the last text shown or taken over, so unedited text is not parsed again. Example with factor
 * 1000: typing 2,5 stores 2500, and 2500 shows as 2,5.
 */
#include "EditQV.h"

#include "platform/Conversions.h"

#include <cmath>
#include <limits>

namespace tavo {

TEditQV::TEditQV(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::returnPressed, this, [this] { textUebernehmen(); });
}

QString TEditQV::zahltext(double value) const {
    // A zero factor or a quotient beyond the double range shows 0 instead of inf or nan.
    if (faktor_ == 0 || !std::isfinite(value / faktor_))
        return QStringLiteral("0");
    if (inhalt_ == TInhalt::ZahlInteger)
        return QString::fromStdString(IntToStr(Round(value / faktor_)));
    // The field holds a single: it shows what was stored, not the binary tail of its double.
    return QString::fromStdString(SingleToStr(value / faktor_, dezimaltrenner_));
}

void TEditQV::setFaktor(double faktor) {
    faktor_ = faktor;
    if (inhalt_ == TInhalt::ZahlInteger)
        zeigen(zahltext(valueInt_));
    else if (inhalt_ == TInhalt::ZahlSingle)
        zeigen(zahltext(value_));
}

void TEditQV::zeigen(const QString& text) {
    setText(text);
    gezeigt_ = text;
}

bool TEditQV::bearbeitet() const {
    return text() != gezeigt_;
}

void TEditQV::textUebernehmen() {
    if (inhalt_ == TInhalt::Zeichen || !bearbeitet())
        return;
    // Recorded before parsing, so a text that is no number counts as taken over and is not parsed
    // again until edited.
    gezeigt_ = text();
    double x = 0;
    if (!TryStrToFloat(text().toStdString(), x, dezimaltrenner_) || !std::isfinite(x * faktor_)) {
        value_ = 0;
        valueInt_ = 0;
        return;
    }
    value_ = x * faktor_;
    const std::int64_t gerundet = Round(value_);
    // A number beyond the integer range is no integer the field can hold.
    valueInt_ = gerundet < std::numeric_limits<std::int32_t>::min() ||
                        gerundet > std::numeric_limits<std::int32_t>::max()
                    ? 0
                    : static_cast<std::int32_t>(gerundet);
}

double TEditQV::Value() {
    textUebernehmen();
    return value_;
}

std::int32_t TEditQV::ValueInt() {
    textUebernehmen();
    return valueInt_;
}

void TEditQV::setValue(double value) {
    if (inhalt_ != TInhalt::ZahlSingle || (value == value_ && !bearbeitet()))
        return;
    value_ = value;
    zeigen(zahltext(value));
}

void TEditQV::setValueInt(std::int32_t value) {
    if (inhalt_ != TInhalt::ZahlInteger || (value == valueInt_ && !bearbeitet()))
        return;
    valueInt_ = value;
    zeigen(zahltext(value));
}

void TEditQV::focusOutEvent(QFocusEvent* event) {
    textUebernehmen();
    QLineEdit::focusOutEvent(event);
}

} // namespace tavo
