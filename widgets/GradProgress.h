#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>

// A small bar gauge whose filled part runs through a colour gradient, with the percentage written over it;
// horizontal bars fill from the left, vertical ones from the bottom. The journey information shows the
// fuel left with one.
namespace tavo {

// a x b / c rounded half away from zero, as the platform's integer helper does it; -1 for c = 0.
int MulDiv(int a, int b, int c);

class TGradProgress : public QWidget {
public:
    enum class TStyle { gsVertical, gsHorizontal };
    enum class TBevelStyleExt { bsLowered, bsRaised, bsNoneGrad };

    explicit TGradProgress(QWidget* eltern = nullptr);

    void setStyle(TStyle s);
    void setBevelStyle(TBevelStyleExt s);
    // Taken only while the frame leaves room: 2 x width at most the height - 4 and the width - 4.
    void setBevelWidth(int breite);
    void setStartColor(const QColor& farbe);
    void setEndColor(const QColor& farbe);
    void setBackColor(const QColor& farbe);
    // Negative values are ignored, values above MaxValue become MaxValue.
    void setPosition(int position);
    // Lowering it below Position lowers Position.
    void setMaxValue(int wert);
    void setStep(int schritt) { Step_ = schritt; }
    void setShowPercent(bool zeigen);
    void Stepit() { setPosition(Position_ + Step_); }

    TStyle Style() const { return Style_; }
    int BevelWidth() const { return BevelWidth_; }
    int Position() const { return Position_; }
    int MaxValue() const { return MaxValue_; }
    // How many times the gauge has painted itself.
    int Zeichnungen() const { return zeichnungen_; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    void RahmenZeichnen(QPainter& p) const;
    void ProzentZeichnen(QPainter& p, const QString& text, const QRect& innen) const;
    void neuZeichnen();

    TStyle Style_ = TStyle::gsHorizontal;
    TBevelStyleExt BevelStyle_ = TBevelStyleExt::bsLowered;
    int BevelWidth_ = 1;
    QColor StartColor_ = QColor(0, 0, 255);
    QColor EndColor_ = QColor(255, 0, 0);
    QColor BackColor_;
    int Position_ = 0;
    int MaxValue_ = 100;
    int Step_ = 1;
    bool ShowPercent_ = true;
    QImage puffer_;
    int zeichnungen_ = 0;
};

} // namespace tavo
