#include "ui/dialogs/DULOPreferencesWindowController.h"

#include "ui_DULOPreferencesWindowController.h"

#include "platform/LogoFile.h"
#include "platform/WindowFit.h"
#include "report/DULOCompanyDetails.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTextDocument>

namespace {

// The largest the preview draws a logo: as wide as the proposal's letterhead gives it, a little
// less high, so that the dialog still fits a small screen.
constexpr QSize kLogoPreviewSize(240, 60);

// The reason a logo cannot be used, as the end of a sentence of the dialog's own.
QString reasonOf(QString error)
{
    while (error.endsWith(u'.'))
        error.chop(1);
    return error;
}

} // namespace

DULOPreferencesWindowController::DULOPreferencesWindowController(dulo::Preferences &preferences,
                                                                 QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DULOPreferencesWindowController>()),
      m_preferences(preferences)
{
    m_ui->setupUi(this);
    const dulo::CompanyDetails details = m_preferences.companyDetails();
    m_ui->companyName->setText(details.name);
    m_ui->companyAddress->setPlainText(details.address);
    m_ui->companyPhone->setText(details.phone);
    m_ui->companyEmail->setText(details.email);
    m_ui->licenceNumber->setText(details.licenceNumber);
    m_ui->logoPath->setText(details.logoPath);
    m_ui->paymentTerms->setPlainText(details.paymentTerms);
    m_ui->validityDays->setValue(details.validityDays);
    m_ui->inclusions->setPlainText(details.inclusions);
    m_ui->exclusions->setPlainText(details.exclusions);

    showLogo();
    connect(m_ui->chooseLogo, &QPushButton::clicked, this,
            &DULOPreferencesWindowController::chooseLogo);
    connect(m_ui->logoPath, &QLineEdit::editingFinished, this,
            &DULOPreferencesWindowController::showLogo);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this,
            &DULOPreferencesWindowController::save);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // On a small screen the boxes of several lines give up height down to two lines, and
    // scroll; the title shows whole, and the dialog fits the screen.
    for (QPlainTextEdit *box : findChildren<QPlainTextEdit *>()) {
        const int frame = 2 * box->frameWidth() + int(box->document()->documentMargin() * 2);
        box->setMinimumHeight(2 * box->fontMetrics().lineSpacing() + frame);
    }
    dulo::fitDialog(this);
}

DULOPreferencesWindowController::~DULOPreferencesWindowController() = default;

bool DULOPreferencesWindowController::editPreferences(QWidget *parent,
                                                      dulo::Preferences &preferences)
{
    DULOPreferencesWindowController dialog(preferences, parent);
    // Window modality blocks the parent's window; with no parent there is none to block, so the
    // whole application is blocked instead.
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

dulo::CompanyDetails DULOPreferencesWindowController::companyDetails() const
{
    dulo::CompanyDetails details;
    details.name = m_ui->companyName->text().trimmed();
    details.address = m_ui->companyAddress->toPlainText().trimmed();
    details.phone = m_ui->companyPhone->text().trimmed();
    details.email = m_ui->companyEmail->text().trimmed();
    details.licenceNumber = m_ui->licenceNumber->text().trimmed();
    details.logoPath = m_ui->logoPath->text().trimmed();
    details.paymentTerms = m_ui->paymentTerms->toPlainText().trimmed();
    details.validityDays = m_ui->validityDays->value();
    details.inclusions = m_ui->inclusions->toPlainText().trimmed();
    details.exclusions = m_ui->exclusions->toPlainText().trimmed();
    return details;
}

void DULOPreferencesWindowController::chooseLogo()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Choose a Logo"), m_ui->logoPath->text(),
        tr("Pictures (*.png *.svg);;PNG pictures (*.png);;SVG pictures (*.svg)"));
    if (!path.isEmpty())
        takeLogo(path);
}

bool DULOPreferencesWindowController::takeLogo(const QString &path)
{
    QString error;
    if (!dulo::readLogoFile(path, &error)) {
        // The picture shown is still the logo the field names.
        m_ui->logoProblem->setText(tr("%1 was not taken as the logo: %2.")
                                       .arg(QFileInfo(path).fileName(), reasonOf(error)));
        m_ui->logoProblem->show();
        return false;
    }
    m_ui->logoPath->setText(path);
    return showLogo();
}

bool DULOPreferencesWindowController::showLogo()
{
    const QString path = m_ui->logoPath->text().trimmed();
    m_ui->logoPreview->clear();
    m_ui->logoPreview->hide();
    m_ui->logoProblem->clear();
    m_ui->logoProblem->hide();
    if (path.isEmpty())
        return true;
    QString error;
    const std::optional<dulo::LogoPicture> logo = dulo::readLogoFile(path, &error);
    if (!logo) {
        m_ui->logoProblem->setText(tr("%1 cannot be used as the logo: %2.")
                                       .arg(QFileInfo(path).fileName(), reasonOf(error)));
        m_ui->logoProblem->show();
        return false;
    }
    // Drawn for this screen, at most as large as it sits on the proposal's letterhead.
    const QByteArray bytes(logo->bytes.data(), static_cast<qsizetype>(logo->bytes.size()));
    const qreal ratio = devicePixelRatioF();
    QImage picture;
    if (logo->type == DULOImageType::SVG) {
        QSvgRenderer renderer(bytes);
        const QSize size = renderer.defaultSize().scaled(kLogoPreviewSize, Qt::KeepAspectRatio);
        if (renderer.isValid() && !size.isEmpty()) {
            picture = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            renderer.render(&painter);
        }
    } else {
        picture = QImage::fromData(bytes);
        if (!picture.isNull())
            picture = picture.scaled((picture.size() / ratio).boundedTo(kLogoPreviewSize) * ratio,
                                     Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (picture.isNull()) {
        m_ui->logoProblem->setText(tr("%1 cannot be used as the logo: the picture cannot be drawn.")
                                       .arg(QFileInfo(path).fileName()));
        m_ui->logoProblem->show();
        return false;
    }
    QPixmap shown = QPixmap::fromImage(picture);
    shown.setDevicePixelRatio(ratio);
    m_ui->logoPreview->setPixmap(shown);
    m_ui->logoPreview->show();
    return true;
}

void DULOPreferencesWindowController::save()
{
    // A logo typed in that is no picture is not kept; one kept from before that has since
    // gone is said, but does not hold the other details up.
    const QString logoPath = m_ui->logoPath->text().trimmed();
    if (!showLogo() && logoPath != m_preferences.companyDetails().logoPath) {
        m_ui->logoPath->setFocus(Qt::OtherFocusReason);
        m_ui->logoPath->selectAll();
        return;
    }
    m_preferences.setCompanyDetails(companyDetails());
    accept();
}
