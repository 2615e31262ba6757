#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

// One application for all the widget tests of this executable, with its fonts pinned to DejaVu, which the
// install script installs: what a test expects to fit, wrap or scroll then holds whatever other fonts the
// machine has. The families the program and its pages name are not left to the machine's substitutes
// (fontconfig draws Arial with Liberation Sans on one machine and Nimbus Sans on the next).
class QtApplication : public ::testing::Environment {
public:
    void SetUp() override {
        application_ = new QApplication(argc_, argv_);
        for (const char* sans :
             {"Arial", "Helvetica", "MS Sans Serif", "MS Shell Dlg 2", "Tahoma", "Verdana"})
            QFont::insertSubstitution(QString::fromLatin1(sans), kSans);
        for (const char* serif : {"Times New Roman", "Times"})
            QFont::insertSubstitution(QString::fromLatin1(serif), kSerif);
        QFont::insertSubstitution(QStringLiteral("Courier New"), kMono);
        QApplication::setFont(QFont(kSans, 9));
        ASSERT_TRUE(QFontDatabase::hasFamily(kSans)) << "the tests need the DejaVu fonts (fonts-dejavu-core)";
        ASSERT_TRUE(QFontDatabase::hasFamily(kSerif))
            << "the tests need the DejaVu fonts (fonts-dejavu-core)";
    }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

private:
    inline static const QString kSans = QStringLiteral("DejaVu Sans");
    inline static const QString kSerif = QStringLiteral("DejaVu Serif");
    inline static const QString kMono = QStringLiteral("DejaVu Sans Mono");
    int argc_ = 1;
    char name_[20] = "model_windows_tests";
    char* argv_[2] = {name_, nullptr};
    QApplication* application_ = nullptr;
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace
