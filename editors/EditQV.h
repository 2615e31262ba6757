#pragma once

#include <QLineEdit>

#include <cstdint>

namespace tavo {

// A one-line field that holds plain text, a real number or an integer, and shows the number divided by a
// display factor. The number follows the text when the field loses the focus, when Enter is pressed, and
// before every read, so that a value typed and confirmed by the keyboard without a change of focus is not
// lost.
class TEditQV : public QLineEdit {
    Q_OBJECT
public:
    enum class TInhalt { Zeichen, ZahlSingle, ZahlInteger };

    explicit TEditQV(QWidget* parent = nullptr);

    TInhalt Inhalt() const { return inhalt_; }
    void setInhalt(TInhalt inhalt) { inhalt_ = inhalt; }
    double Faktor() const { return faktor_; }
    void setFaktor(double faktor);
    // Numbers are read and shown with this decimal separator.
    void setDezimaltrenner(char trenner) { dezimaltrenner_ = trenner; }

    double Value();
    std::int32_t ValueInt();
    // Only for a field of the matching kind. The text is rewritten when the value changes or when it was
    // edited since it was last shown or taken over.
    void setValue(double value);
    void setValueInt(std::int32_t value);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text of the number; "0" when there is no factor to divide by.
    QString zahltext(double value) const;
    void zeigen(const QString& text);
    // The text differs from the one the field last showed or took over.
    bool bearbeitet() const;
    // A text that is no number gives 0 and 0, without a message.
    void textUebernehmen();

    TInhalt inhalt_ = TInhalt::Zeichen;
    // Every field the program shows divides by 1; 0 would show nothing sensible.
    double faktor_ = 1;
    char dezimaltrenner_ = ',';
    double value_ = 0;
    std::int32_t valueInt_ = 0;
    QString gezeigt_;
};

} // namespace tavo
