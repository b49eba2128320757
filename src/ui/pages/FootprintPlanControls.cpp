#include "ui/pages/FootprintPlanControls.h"

#include "files/DULOPlanLocation.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/TextAlerts.h"
#include "platform/plan/PlanDocument.h"
#include "takeoff/DULOFootprintCalculator.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/FootprintCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A page without a scale is shown at a quarter inch a foot, the scale most foundation plans
// are drawn at, so that it can be looked at and its scale picked off it.
DULOPlanScale quarterInchScale()
{
    DULOPlanScale scale;
    scale.kind = DULOPlanScaleKind::Architectural;
    scale.inchesPerDrawingInch = 48.0;
    return scale;
}

// Thumbnails are asked for up to this many pages: a set of hundreds lists its numbers alone
// past them.
constexpr int kMostThumbnails = 200;

QPushButton *planButton(const QString &text, const char *name, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

FootprintPlanControls::FootprintPlanControls(ProjectDocument &document, FootprintCanvas &canvas,
                                             int tab, QWidget *parent)
    : QWidget(parent), m_document(document), m_canvas(canvas), m_tab(tab)
{
    m_canvasLeft = &canvas;
    buildControls();
    m_canvas.setUnderlay([this](QPainter &painter, const QRectF &rect, double pixelsPerInch) {
        drawPlan(painter, rect, pixelsPerInch);
    });
    m_canvas.setOverlay([this](QPainter &painter, const QRectF &, double pixelsPerInch) {
        drawOpenings(painter);
        drawMagnifier(painter, pixelsPerInch);
    });
    m_viewport = m_canvas.viewport();
    m_viewport->installEventFilter(this);
}

FootprintPlanControls::~FootprintPlanControls()
{
    // The page takes its children down in the order it made them: the canvas may be gone.
    if (m_canvasLeft) {
        m_canvas.setUnderlay({});
        m_canvas.setOverlay({});
        m_canvas.pickPoints({});
    }
}

void FootprintPlanControls::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // What is wrong with the plan the project refers to, above the drawing.
    auto *bannerRow = new QHBoxLayout;
    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("planBanner"));
    m_banner->setTextFormat(Qt::PlainText);
    m_banner->setWordWrap(true);
    m_banner->setStyleSheet(QStringLiteral("QLabel { background: #fff4ce; color: #3b2f00; "
                                           "padding: 4px; border: 1px solid #e0c060; }"));
    m_locate = planButton(tr("Locate Plan..."), "locatePlan",
                          tr("Show where the plan the walls were traced over is now"), this);
    bannerRow->addWidget(m_banner, 1);
    bannerRow->addWidget(m_locate);
    layout->addLayout(bannerRow);

    auto *tools = new QHBoxLayout;
    m_open = planButton(tr("Open Plan..."), "openPlan",
                        tr("Put a PDF or a scanned plan (PNG, JPEG, TIFF) under the walls"), this);
    tools->addWidget(m_open);
    tools->addSpacing(8);
    auto *scaleLabel = new QLabel(tr("S&cale:"), this);
    tools->addWidget(scaleLabel);
    m_scale = new QComboBox(this);
    m_scale->setObjectName(QStringLiteral("planScale"));
    m_scale->setToolTip(tr("The scale of the plan's page the walls are traced on"));
    scaleLabel->setBuddy(m_scale);
    tools->addWidget(m_scale);
    m_knownLength = planButton(tr("Set Scale from Len&gth..."), "scaleFromLength",
                               tr("Click the two ends of a length you know on the plan, then "
                                  "type how long it is"),
                               this);
    m_measure = planButton(tr("&Measure"), "measurePlan",
                           tr("Click two points on the plan to see how far apart they are"), this);
    tools->addWidget(m_knownLength);
    tools->addWidget(m_measure);
    tools->addSpacing(8);
    m_opening =
        planButton(tr("Mark Opening..."), "markOpening",
                   tr("Click a wall, then give the size of the window or door there"), this);
    tools->addWidget(m_opening);
    tools->addStretch(1);
    layout->addLayout(tools);

    // How the plan shows, in a row of its own so that the page fits a narrow window.
    auto *view = new QHBoxLayout;
    auto *opacityLabel = new QLabel(tr("Opacit&y:"), this);
    view->addWidget(opacityLabel);
    m_opacitySlider = new QSlider(Qt::Horizontal, this);
    m_opacitySlider->setObjectName(QStringLiteral("planOpacity"));
    m_opacitySlider->setToolTip(tr("How strongly the plan shows under the walls"));
    m_opacitySlider->setRange(10, 100);
    m_opacitySlider->setValue(static_cast<int>(std::lround(m_opacity * 100.0)));
    m_opacitySlider->setMinimumWidth(80);
    m_opacitySlider->setMaximumWidth(160);
    opacityLabel->setBuddy(m_opacitySlider);
    view->addWidget(m_opacitySlider);
    m_hide = new QCheckBox(tr("Hide Pla&n"), this);
    m_hide->setObjectName(QStringLiteral("hidePlan"));
    m_hide->setToolTip(tr("Show the walls without the plan under them"));
    view->addWidget(m_hide);
    m_magnifier = new QCheckBox(tr("Magnifier"), this);
    m_magnifier->setObjectName(QStringLiteral("planMagnifier"));
    m_magnifier->setToolTip(
        tr("Show the plan under the cursor enlarged while placing a point on it"));
    m_magnifier->setChecked(true);
    view->addWidget(m_magnifier);
    view->addStretch(1);
    layout->addLayout(view);

    // A set's pages, to pick the one traced on.
    m_pages = new QListWidget(this);
    m_pages->setObjectName(QStringLiteral("planPages"));
    m_pages->setViewMode(QListView::IconMode);
    m_pages->setFlow(QListView::LeftToRight);
    m_pages->setWrapping(false);
    m_pages->setMovement(QListView::Static);
    m_pages->setIconSize(QSize(72, 72));
    m_pages->setSpacing(6);
    m_pages->setFixedHeight(72 + fontMetrics().height() + 34);
    m_pages->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_pages);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("planStatus"));
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setWordWrap(true);
    layout->addWidget(m_statusLabel);

    connect(m_open, &QPushButton::clicked, this, &FootprintPlanControls::openPlan);
    connect(m_locate, &QPushButton::clicked, this, &FootprintPlanControls::locatePlan);
    connect(m_knownLength, &QPushButton::clicked, this, &FootprintPlanControls::pickKnownLength);
    connect(m_measure, &QPushButton::clicked, this, &FootprintPlanControls::measure);
    connect(m_opening, &QPushButton::clicked, this, &FootprintPlanControls::markOpening);
    connect(m_opacitySlider, &QSlider::valueChanged, this, [this](int value) {
        m_opacity = value / 100.0;
        m_canvas.viewport()->update();
    });
    connect(m_hide, &QCheckBox::toggled, this, [this] { m_canvas.viewport()->update(); });
    connect(m_scale, &QComboBox::activated, this, [this](int index) {
        const QString label = m_scale->itemData(index).toString();
        if (label.isEmpty()) {
            setPageScale(DULOPlanScale{});
        } else if (const auto offered =
                       DULOPlanScale::getOfferedScaleWithLabel(label.toStdString())) {
            setPageScale(*offered);
        }
        // A calculated scale shown in the list is the page's already.
    });
    connect(m_pages, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showPage(row);
    });
    refresh();
}

// --- The plan ------------------------------------------------------------------------------

QString FootprintPlanControls::planName() const
{
    const std::string &stored = m_document.workbook().footprint.plan.path;
    return QFileInfo(QString::fromStdString(stored)).fileName();
}

std::unique_ptr<dulo::PlanDocument> FootprintPlanControls::tryOpen(const QString &path, bool ask,
                                                                   QString &why)
{
    auto plan = std::make_unique<dulo::PlanDocument>();
    dulo::PlanDocument::OpenResult result = plan->open(path);
    while (result == dulo::PlanDocument::OpenResult::NeedsPassword) {
        if (!ask) {
            why = plan->message();
            return nullptr;
        }
        dulo::AlertRequest request;
        request.message = plan->message().toStdString();
        request.informativeText = tr("Type the password the plan was locked with.").toStdString();
        request.style = dulo::AlertStyle::Informational;
        request.buttons = {tr("Open").toStdString(), tr("Cancel").toStdString()};
        std::string password;
        if (m_document.alerts().runTextAlert(request, dulo::TextAccessory::Password, password) !=
            0) {
            why.clear();
            return nullptr;
        }
        result = plan->openWithPassword(QString::fromStdString(password));
    }
    if (result == dulo::PlanDocument::OpenResult::Refused) {
        why = plan->message();
        return nullptr;
    }
    // A sheet larger than any plan is drawn on is a damaged or a made-up file.
    if (plan->pageCount() == 1 && !plan->pageProblem(0).isEmpty()) {
        why = plan->pageProblem(0);
        return nullptr;
    }
    connect(plan.get(), &dulo::PlanDocument::tileReady, &m_canvas,
            [this] { m_canvas.viewport()->update(); });
    connect(plan.get(), &dulo::PlanDocument::thumbnailReady, this, [this](int page) {
        if (QListWidgetItem *item = m_pages->item(page))
            item->setIcon(QIcon(QPixmap::fromImage(m_plan->thumbnail(page))));
    });
    return plan;
}

void FootprintPlanControls::openPlan()
{
    if (!m_panels)
        return;
    const QString path = m_panels->openFile(window(), dulo::FileType::plan());
    if (!path.isEmpty())
        openPlanFile(path);
}

void FootprintPlanControls::locatePlan()
{
    if (!m_panels)
        return;
    const QString path = m_panels->openFile(window(), dulo::FileType::plan());
    if (!path.isEmpty())
        openPlanFile(path, true);
}

bool FootprintPlanControls::openPlanFile(const QString &path, bool locating)
{
    QString why;
    std::unique_ptr<dulo::PlanDocument> plan = tryOpen(path, true, why);
    if (!plan) {
        if (!why.isEmpty()) {
            dulo::AlertRequest request;
            request.message = tr("The plan cannot be opened.").toStdString();
            request.informativeText = why.toStdString();
            request.buttons = {tr("OK").toStdString()};
            m_document.alerts().runAlert(request);
        }
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The project holds its plan by its absolute path; a save makes it relative to the folder
    // the file is saved in.
    DULOFootprint after = m_document.workbook().footprint;
    const std::string sha = plan->sha256().toStdString();
    const bool samePlan = !after.plan.sha256.empty() && after.plan.sha256 == sha;
    after.plan.path = absolute.toStdString();
    if (!locating || after.plan.sha256.empty())
        after.plan.sha256 = sha;
    // Another plan's scales mean nothing on this one; the same plan moved keeps them.
    if (!locating && !samePlan)
        after.plan.pages.clear();
    m_plan = std::move(plan);
    m_openedFor = after.plan.path;
    m_page = std::clamp(m_page, 0, std::max(0, m_plan->pageCount() - 1));
    if (!locating && !samePlan)
        m_page = 0;
    m_document.setFootprint(after, locating ? tr("Locate Plan") : tr("Open Plan"), m_tab);
    refresh();
    emit footprintChanged();
    if (!locating && after.paths.empty())
        fitSheet();
    return true;
}

void FootprintPlanControls::refresh()
{
    const DULOFootprintPlan &record = m_document.workbook().footprint.plan;
    if (record.empty()) {
        m_plan.reset();
        m_openedFor.clear();
    } else if (!m_plan || m_openedFor != record.path) {
        m_plan.reset();
        m_openedFor = record.path;
        const QString project = m_document.filePath();
        const QString path = QString::fromStdString(
            project.isEmpty() && QDir::isAbsolutePath(QString::fromStdString(record.path))
                ? record.path
                : DULOPlanLocation::getPlanPath(record.path, project.toStdString()));
        QString why;
        if (QFileInfo::exists(path))
            m_plan = tryOpen(path, false, why);
        else
            why = tr("The plan \u201c%1\u201d is not where the project says: %2. Locate it to "
                     "see the walls over it again.")
                      .arg(planName(), QDir::toNativeSeparators(path));
        m_statusLabel->clear();
        showBanner(why, true);
    }
    if (m_plan) {
        if (!record.sha256.empty() && record.sha256 != m_plan->sha256().toStdString())
            showBanner(tr("The plan \u201c%1\u201d has changed since the walls were traced over "
                          "it: check them against it.")
                           .arg(planName()),
                       false);
        else
            showBanner({}, false);
        m_page = std::clamp(m_page, 0, std::max(0, m_plan->pageCount() - 1));
    } else if (record.empty()) {
        showBanner({}, false);
    }
    const bool open = m_plan != nullptr;
    m_scale->setEnabled(open);
    m_knownLength->setEnabled(open);
    m_measure->setEnabled(open);
    m_opacitySlider->setEnabled(open);
    m_hide->setEnabled(open);
    m_magnifier->setEnabled(open);
    if (!open)
        endPicking();
    showPages();
    showScale();
    updateDrawRefusal();
    m_canvas.viewport()->update();
}

void FootprintPlanControls::showBanner(const QString &text, bool offerLocate)
{
    m_banner->setText(text);
    m_banner->setVisible(!text.isEmpty());
    m_locate->setVisible(!text.isEmpty() && offerLocate);
}

void FootprintPlanControls::showPages()
{
    const int count = m_plan ? m_plan->pageCount() : 0;
    if (m_pages->count() != count || count <= 1) {
        const QSignalBlocker quiet(m_pages);
        m_pages->clear();
        for (int page = 0; page < count && count > 1; ++page) {
            auto *item = new QListWidgetItem(tr("Page %1").arg(page + 1), m_pages);
            item->setSizeHint(QSize(84, 72 + fontMetrics().height() + 8));
            if (page < kMostThumbnails) {
                const QImage thumbnail = m_plan->thumbnail(page);
                if (!thumbnail.isNull())
                    item->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
                else
                    m_plan->requestThumbnail(page);
            }
        }
    }
    m_pages->setVisible(count > 1);
    const QSignalBlocker quiet(m_pages);
    m_pages->setCurrentRow(count > 1 ? m_page : -1);
}

void FootprintPlanControls::showPage(int page)
{
    if (!m_plan || page < 0 || page >= m_plan->pageCount() || page == m_page)
        return;
    m_page = page;
    m_plan->cancelRequests();
    endPicking();
    showPages();
    showScale();
    updateDrawRefusal();
    m_canvas.viewport()->update();
}

// --- Scales --------------------------------------------------------------------------------

DULOPlanScale FootprintPlanControls::pageScale() const
{
    if (const DULOFootprintPlanPage *page = m_document.workbook().footprint.plan.findPage(m_page))
        return page->scale;
    return {};
}

DULOPlanScale FootprintPlanControls::shownScale() const
{
    const DULOPlanScale scale = pageScale();
    return scale.isSet() ? scale : quarterInchScale();
}

DULOPlanPoint FootprintPlanControls::shownOrigin() const
{
    if (const DULOFootprintPlanPage *page = m_document.workbook().footprint.plan.findPage(m_page))
        return page->origin;
    // The footprint's 0, 0 at the sheet's bottom-left, so that walls traced on it read as
    // positive distances from there.
    return {0.0, m_plan ? m_plan->pageSize(m_page).height() : 0.0};
}

DULOPlanPoint FootprintPlanControls::pagePointOf(const QPointF &planPoint) const
{
    return shownScale().getPagePoint(planPoint.x(), planPoint.y(), shownOrigin());
}

QPointF FootprintPlanControls::planPointOfPage(const DULOPlanPoint &page) const
{
    double x = 0.0;
    double y = 0.0;
    shownScale().getFootprintPoint(page, shownOrigin(), x, y);
    return {x, y};
}

void FootprintPlanControls::showScale()
{
    const QSignalBlocker quiet(m_scale);
    m_scale->clear();
    m_scale->addItem(tr("No scale"), QString());
    for (const DULOPlanScale &offered : DULOPlanScale::getOfferedScales()) {
        const QString label = QString::fromStdString(offered.label);
        m_scale->addItem(label, label);
    }
    const DULOPlanScale scale = pageScale();
    if (!scale.isSet()) {
        m_scale->setCurrentIndex(0);
        return;
    }
    const int found = m_scale->findData(QString::fromStdString(scale.label));
    if (found >= 0 && scale.kind != DULOPlanScaleKind::Calculated) {
        m_scale->setCurrentIndex(found);
        return;
    }
    // A scale worked out from a length: its own line, at the end.
    m_scale->addItem(QString::fromStdString(scale.label), QStringLiteral("calculated"));
    m_scale->setCurrentIndex(m_scale->count() - 1);
}

void FootprintPlanControls::updateDrawRefusal()
{
    m_canvas.setDrawRefusal(
        m_plan && !pageScale().isSet()
            ? tr("This page of the plan has no scale: pick one from the list, or use Set Scale "
                 "from Length..., before tracing walls on it.")
            : QString());
}

void FootprintPlanControls::setPageScale(const DULOPlanScale &scale)
{
    if (!m_plan)
        return;
    DULOFootprint after = m_document.workbook().footprint;
    auto found =
        std::find_if(after.plan.pages.begin(), after.plan.pages.end(),
                     [this](const DULOFootprintPlanPage &page) { return page.page == m_page; });
    if (found == after.plan.pages.end()) {
        DULOFootprintPlanPage page;
        page.page = m_page;
        page.origin = shownOrigin();
        after.plan.pages.push_back(page);
        found = after.plan.pages.end() - 1;
    }
    const DULOPlanScale before = found->scale;
    if (before == scale) {
        showScale();
        return;
    }
    const bool traced =
        std::any_of(after.paths.begin(), after.paths.end(),
                    [this](const DULOFootprintPath &path) { return path.planPage == m_page; });
    if (traced && before.isSet() && scale.isSet()) {
        dulo::AlertRequest request;
        request.message = tr("Walls are traced on this page. Keep them where they are on the "
                             "drawing, or keep their lengths?")
                              .toStdString();
        request.informativeText =
            tr("Kept on the drawing, the walls take the lengths the new scale gives them. Kept "
               "at their lengths, they no longer lie over the lines they were traced on.")
                .toStdString();
        request.buttons = {tr("Keep on Drawing").toStdString(), tr("Keep Lengths").toStdString(),
                           tr("Cancel").toStdString()};
        request.defaultButton = 0;
        const int answer = m_document.alerts().runAlert(request);
        if (answer == 2 || answer < 0) {
            showScale();
            return;
        }
        if (answer == 0) {
            // Each point stays on the page point it was traced at.
            const DULOPlanPoint origin = found->origin;
            const double ratio = scale.getInchesPerPoint() / before.getInchesPerPoint();
            for (std::size_t p = 0; p < after.paths.size(); ++p) {
                DULOFootprintPath &path = after.paths[p];
                if (path.planPage != m_page)
                    continue;
                for (DULOFootprintPoint &point : path.points) {
                    const DULOPlanPoint onPage = before.getPagePoint(point.x, point.y, origin);
                    scale.getFootprintPoint(onPage, origin, point.x, point.y);
                }
                for (DULOFootprintOpening &opening : after.openings) {
                    if (opening.path == static_cast<std::int64_t>(p))
                        opening.at *= ratio;
                }
            }
        }
    }
    found->scale = scale;
    m_document.setFootprint(after, tr("Set Plan Scale"), m_tab);
    refresh();
    emit footprintChanged();
}

// --- Picking two points --------------------------------------------------------------------

QString FootprintPlanControls::status() const
{
    return m_status;
}

void FootprintPlanControls::pickKnownLength()
{
    if (!m_plan)
        return;
    m_pick = Pick::KnownLength;
    m_firstEnd.reset();
    m_status = tr("Click one end of a length you know on the plan (a dimension line).");
    m_statusLabel->setText(m_status);
    m_canvas.pickPoints([this](QPointF point) { picked(point); });
}

void FootprintPlanControls::measure()
{
    if (!m_plan)
        return;
    if (!pageScale().isSet()) {
        m_status = tr("Give this page a scale first: the measure reads the plan at its scale.");
        m_statusLabel->setText(m_status);
        return;
    }
    m_pick = Pick::Measure;
    m_firstEnd.reset();
    m_status = tr("Click the first point to measure from.");
    m_statusLabel->setText(m_status);
    m_canvas.pickPoints([this](QPointF point) { picked(point); });
}

void FootprintPlanControls::endPicking()
{
    m_pick = Pick::None;
    m_firstEnd.reset();
    m_canvas.pickPoints({});
}

void FootprintPlanControls::picked(const QPointF &planPoint)
{
    if (m_pick == Pick::Opening) {
        placeOpening(planPoint);
        return;
    }
    const DULOPlanPoint onPage = pagePointOf(planPoint);
    if (!m_firstEnd) {
        m_firstEnd = onPage;
        m_status = m_pick == Pick::Measure ? tr("Click the point to measure to.")
                                           : tr("Click the other end of the length.");
        m_statusLabel->setText(m_status);
        return;
    }
    const DULOPlanPoint first = *m_firstEnd;
    const Pick pick = m_pick;
    endPicking();
    if (pick == Pick::Measure) {
        m_status = tr("Measured: %1 at %2")
                       .arg(QString::fromStdString(pageScale().measure(first, onPage)),
                            QString::fromStdString(pageScale().label));
        m_statusLabel->setText(m_status);
        return;
    }
    dulo::AlertRequest request;
    request.message = tr("How long is the line you picked?").toStdString();
    request.informativeText =
        tr("Type its length as the plan gives it: 25', 100' 6\", 7.62 m.").toStdString();
    request.style = dulo::AlertStyle::Informational;
    request.buttons = {tr("Set Scale").toStdString(), tr("Cancel").toStdString()};
    std::string typed;
    if (m_document.alerts().runTextAlert(request, dulo::TextAccessory::Field, typed) != 0) {
        m_status.clear();
        m_statusLabel->clear();
        return;
    }
    const DULOPlanScaleResult result =
        DULOPlanScaleCalculator::calculateScaleWithPoints(first, onPage, typed);
    if (!result.scale) {
        dulo::AlertRequest refused;
        refused.message = tr("The scale cannot be worked out from that length.").toStdString();
        refused.informativeText = result.reason;
        refused.buttons = {tr("OK").toStdString()};
        m_document.alerts().runAlert(refused);
        m_status.clear();
        m_statusLabel->clear();
        return;
    }
    DULOPlanScale chosen = *result.scale;
    // A sheet printed, copied or scanned comes out a little off the scale it was drawn at.
    if (const std::optional<DULOPlanScale> nearest =
            DULOPlanScale::getNearestOfferedScale(chosen, 0.01)) {
        const QString worked = QString::fromStdString(chosen.label);
        const QString offered = QString::fromStdString(nearest->label);
        dulo::AlertRequest close;
        close.message =
            tr("The length gives %1, within 1 % of %2.").arg(worked, offered).toStdString();
        close.informativeText =
            tr("Plans are drawn at a scale of the list; a printed or scanned sheet comes out a "
               "little off it. Take %1, or keep the scale as the length gives it?")
                .arg(offered)
                .toStdString();
        close.style = dulo::AlertStyle::Informational;
        close.buttons = {tr("Use %1").arg(offered).toStdString(),
                         tr("Keep %1").arg(worked).toStdString()};
        if (m_document.alerts().runAlert(close) == 0)
            chosen = *nearest;
    }
    m_status = tr("Scale set: %1").arg(QString::fromStdString(chosen.label));
    setPageScale(chosen);
    m_statusLabel->setText(m_status);
}

void FootprintPlanControls::markNewPaths(const DULOFootprint &before, DULOFootprint &after) const
{
    if (!m_plan)
        return;
    for (std::size_t p = before.paths.size(); p < after.paths.size(); ++p) {
        if (after.paths[p].planPage == DULOFootprintPath::kNoPage)
            after.paths[p].planPage = m_page;
    }
}

// --- Openings ------------------------------------------------------------------------------

namespace {

// The straight line a segment runs along (an arc's chord), in footprint inches.
bool segmentLine(const DULOFootprint &footprint, std::int64_t path, std::int64_t segment,
                 QPointF &from, QPointF &to)
{
    if (path < 0 || static_cast<std::size_t>(path) >= footprint.paths.size())
        return false;
    const DULOFootprintPath &one = footprint.paths[static_cast<std::size_t>(path)];
    if (segment < 0 || segment >= one.segmentCount())
        return false;
    const auto &a = one.points[static_cast<std::size_t>(segment)];
    const auto &b = one.points[static_cast<std::size_t>(segment + 1) % one.points.size()];
    from = QPointF(a.x, a.y);
    to = QPointF(b.x, b.y);
    return true;
}

// Asks the size of the opening; false when the user cancelled.
bool askOpeningSize(QWidget *parent, DULOFootprintOpening &opening)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("openingDialog"));
    dialog.setWindowTitle(QObject::tr("Mark Opening"));
    auto *form = new QFormLayout(&dialog);
    auto *width = new QLineEdit(QStringLiteral("3'"), &dialog);
    width->setObjectName(QStringLiteral("openingWidth"));
    auto *height = new QLineEdit(QStringLiteral("4'"), &dialog);
    height->setObjectName(QStringLiteral("openingHeight"));
    auto *sill = new QCheckBox(QObject::tr("Buck under the opening (a window)"), &dialog);
    sill->setObjectName(QStringLiteral("openingSill"));
    sill->setChecked(true);
    auto *count = new QSpinBox(&dialog);
    count->setObjectName(QStringLiteral("openingCount"));
    count->setRange(1, 999);
    auto *problem = new QLabel(&dialog);
    problem->setObjectName(QStringLiteral("openingProblem"));
    problem->setTextFormat(Qt::PlainText);
    form->addRow(QObject::tr("&Width:"), width);
    form->addRow(QObject::tr("H&eight:"), height);
    form->addRow(QString(), sill);
    form->addRow(QObject::tr("&Count:"), count);
    form->addRow(problem);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const auto w = DULOFootprintCalculator::parseLength(width->text().toStdString());
        const auto h = DULOFootprintCalculator::parseLength(height->text().toStdString());
        if (!w || !(*w > 0.0)) {
            problem->setText(QObject::tr("\u201c%1\u201d is not a width (3', 2' 8\", 0.9 m).")
                                 .arg(width->text()));
            return;
        }
        if (!h || !(*h > 0.0)) {
            problem->setText(QObject::tr("\u201c%1\u201d is not a height (4', 6' 8\", 1.2 m).")
                                 .arg(height->text()));
            return;
        }
        opening.width = *w;
        opening.height = *h;
        opening.useSill = sill->isChecked();
        opening.count = count->value();
        dialog.accept();
    });
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void FootprintPlanControls::markOpening()
{
    if (m_document.workbook().footprint.paths.empty()) {
        m_status = tr("Draw the walls first: openings are marked on them.");
        m_statusLabel->setText(m_status);
        return;
    }
    m_pick = Pick::Opening;
    m_firstEnd.reset();
    m_status = tr("Click the wall where the opening is.");
    m_statusLabel->setText(m_status);
    m_canvas.pickPoints([this](QPointF point) { picked(point); });
}

std::optional<DULOFootprintOpening> FootprintPlanControls::openingAt(const QPointF &planPoint) const
{
    const DULOFootprint &footprint = m_document.workbook().footprint;
    const QPointF click = m_canvas.viewPointOf(planPoint.x(), planPoint.y());
    std::optional<DULOFootprintOpening> best;
    double nearest = FootprintCanvas::kSnapPixels;
    for (std::size_t p = 0; p < footprint.paths.size(); ++p) {
        const std::int64_t count = footprint.paths[p].segmentCount();
        for (std::int64_t s = 0; s < count; ++s) {
            QPointF a;
            QPointF b;
            segmentLine(footprint, static_cast<std::int64_t>(p), s, a, b);
            const QPointF va = m_canvas.viewPointOf(a.x(), a.y());
            const QPointF vb = m_canvas.viewPointOf(b.x(), b.y());
            const QPointF d = vb - va;
            const double length2 = QPointF::dotProduct(d, d);
            if (length2 <= 0.0)
                continue;
            const double t = std::clamp(QPointF::dotProduct(click - va, d) / length2, 0.0, 1.0);
            const QPointF on = va + t * d;
            const double off = std::hypot(on.x() - click.x(), on.y() - click.y());
            if (off > nearest)
                continue;
            nearest = off;
            DULOFootprintOpening opening;
            opening.path = static_cast<std::int64_t>(p);
            opening.segment = s;
            opening.at = t * std::hypot(b.x() - a.x(), b.y() - a.y());
            best = opening;
        }
    }
    return best;
}

void FootprintPlanControls::placeOpening(const QPointF &planPoint)
{
    std::optional<DULOFootprintOpening> opening = openingAt(planPoint);
    if (!opening) {
        m_status = tr("There is no wall there: click on a wall to mark an opening on it.");
        m_statusLabel->setText(m_status);
        return;
    }
    endPicking();
    const double clicked = opening->at;
    if (!askOpeningSize(window(), *opening)) {
        m_status.clear();
        m_statusLabel->clear();
        return;
    }
    QPointF a;
    QPointF b;
    DULOFootprint after = m_document.workbook().footprint;
    segmentLine(after, opening->path, opening->segment, a, b);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (opening->width > length) {
        m_status =
            tr("The opening is %1 wide; the wall there is %2 long.")
                .arg(QString::fromStdString(DULOFootprintCalculator::formatLength(opening->width)),
                     QString::fromStdString(DULOFootprintCalculator::formatLength(length)));
        m_statusLabel->setText(m_status);
        return;
    }
    // Centred where it was clicked, whole inches from the segment's start, within the wall.
    opening->at =
        std::clamp(std::round(clicked - opening->width / 2.0), 0.0, length - opening->width);
    after.openings.push_back(*opening);
    m_status = tr("Opening marked.");
    m_statusLabel->setText(m_status);
    m_document.setFootprint(after, tr("Mark Opening"), m_tab);
    emit footprintChanged();
}

void FootprintPlanControls::drawOpenings(QPainter &painter)
{
    const DULOFootprint &footprint = m_document.workbook().footprint;
    if (footprint.openings.empty())
        return;
    const QTransform toView = painter.worldTransform();
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = m_canvas.palette().color(QPalette::Base);
    const QColor text = m_canvas.palette().color(QPalette::Text);
    const QFontMetricsF metrics(painter.font());
    for (const DULOFootprintOpening &opening : footprint.openings) {
        QPointF a;
        QPointF b;
        if (!segmentLine(footprint, opening.path, opening.segment, a, b))
            continue;
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!(length > 0.0))
            continue;
        const QPointF unit = (b - a) / length;
        const QPointF from = a + unit * opening.at;
        const QPointF to = a + unit * (opening.at + opening.width);
        const QPointF viewFrom = toView.map(QPointF(from.x(), -from.y()));
        const QPointF viewTo = toView.map(QPointF(to.x(), -to.y()));
        // The gap: the wall's line taken out, a tick at each side.
        painter.setPen(QPen(base, 7.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(viewFrom, viewTo);
        const QPointF along = viewTo - viewFrom;
        const double pixels = std::hypot(along.x(), along.y());
        const QPointF across =
            pixels > 0.0 ? QPointF(-along.y(), along.x()) / pixels * 6.0 : QPointF(0.0, 6.0);
        painter.setPen(QPen(text, 1.5));
        painter.drawLine(viewFrom - across, viewFrom + across);
        painter.drawLine(viewTo - across, viewTo + across);
        QString size =
            QStringLiteral("%1 \u00d7 %2")
                .arg(QString::fromStdString(DULOFootprintCalculator::formatLength(opening.width)),
                     QString::fromStdString(DULOFootprintCalculator::formatLength(opening.height)));
        if (opening.count > 1)
            size += QStringLiteral("  (%1)").arg(opening.count);
        // On the side away from the segment's length, which the canvas writes to the right of
        // the wall's direction.
        const QSizeF boxSize(metrics.horizontalAdvance(size) + 4.0, metrics.height());
        const QPointF normal = across / 6.0;
        const double clear = std::abs(normal.x()) * boxSize.width() / 2.0 +
                             std::abs(normal.y()) * boxSize.height() / 2.0 + 8.0;
        const QPointF middle = (viewFrom + viewTo) / 2.0 - normal * clear;
        const QRectF box(middle - QPointF(boxSize.width() / 2.0, boxSize.height() / 2.0), boxSize);
        painter.fillRect(box, base);
        painter.drawText(box, Qt::AlignCenter, size);
    }
    painter.restore();
}

// --- Painting ------------------------------------------------------------------------------

bool FootprintPlanControls::eventFilter(QObject *watched, QEvent *event)
{
    if (m_viewport && watched == m_viewport.data()) {
        if (event->type() == QEvent::MouseMove) {
            m_cursor = static_cast<QMouseEvent *>(event)->position();
            if (m_plan && m_magnifier->isChecked())
                m_viewport->update();
        } else if (event->type() == QEvent::Leave) {
            m_cursor.reset();
            m_viewport->update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FootprintPlanControls::drawMagnifier(QPainter &painter, double devicePixelsPerInch)
{
    // While a point is being placed over the plan: the drawing under the cursor, four times
    // as large, in the canvas's top-right corner, so that a line's end is clicked exactly.
    const bool placing = m_pick != Pick::None || m_canvas.tool() == FootprintCanvas::Tool::Draw;
    if (!m_plan || !m_cursor || !placing || m_hide->isChecked() || !m_magnifier->isChecked())
        return;
    constexpr double kMagnification = 4.0;
    const double side = std::min(
        180.0, std::min(m_canvas.viewport()->width(), m_canvas.viewport()->height()) / 3.0);
    const QRectF box(m_canvas.viewport()->width() - side - 8.0, 8.0, side, side);
    // The box does not hide the point it enlarges.
    if (box.adjusted(-12, -12, 12, 12).contains(*m_cursor))
        return;
    const QTransform toView = painter.worldTransform();
    const QTransform magnified = toView *
                                 QTransform::fromTranslate(-m_cursor->x(), -m_cursor->y()) *
                                 QTransform::fromScale(kMagnification, kMagnification) *
                                 QTransform::fromTranslate(box.center().x(), box.center().y());
    painter.save();
    painter.resetTransform();
    painter.fillRect(box, m_canvas.palette().color(QPalette::Base));
    painter.setClipRect(box);
    painter.setTransform(magnified);
    drawPlan(painter, magnified.inverted().mapRect(box), devicePixelsPerInch * kMagnification);
    painter.resetTransform();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0xd3, 0x2f, 0x2f), 1.0));
    const QPointF centre = box.center();
    painter.drawLine(QPointF(centre.x() - 10.0, centre.y()),
                     QPointF(centre.x() + 10.0, centre.y()));
    painter.drawLine(QPointF(centre.x(), centre.y() - 10.0),
                     QPointF(centre.x(), centre.y() + 10.0));
    painter.setPen(QPen(m_canvas.palette().color(QPalette::Mid), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.restore();
}

void FootprintPlanControls::fitSheet()
{
    if (!m_plan)
        return;
    const QSizeF size = m_plan->pageSize(m_page);
    const QPointF corner = planPointOfPage({0.0, 0.0});
    const QPointF opposite = planPointOfPage({size.width(), size.height()});
    const QRectF sheet =
        QRectF(QPointF(corner.x(), -corner.y()), QPointF(opposite.x(), -opposite.y())).normalized();
    if (sheet.isEmpty())
        return;
    m_canvas.fitInView(sheet, Qt::KeepAspectRatio);
    m_canvas.viewport()->update();
}

void FootprintPlanControls::drawPlan(QPainter &painter, const QRectF &sceneRect,
                                     double devicePixelsPerInch)
{
    if (!m_plan || m_hide->isChecked() || !m_plan->pageProblem(m_page).isEmpty())
        return;
    const DULOPlanScale scale = shownScale();
    const DULOPlanPoint origin = shownOrigin();
    const double inchesPerPoint = scale.getInchesPerPoint();
    if (!(inchesPerPoint > 0.0) || !std::isfinite(inchesPerPoint))
        return;
    const QSizeF size = m_plan->pageSize(m_page);
    const QRectF sheet(QPointF(0.0, 0.0), size);
    // Scene inches (y down) from page points (y down): the origin's point at the scene's 0, 0.
    const QRectF visible =
        QRectF((sceneRect.left() / inchesPerPoint) + origin.x,
               (sceneRect.top() / inchesPerPoint) + origin.y, sceneRect.width() / inchesPerPoint,
               sceneRect.height() / inchesPerPoint)
            .intersected(sheet);
    if (visible.isEmpty())
        return;
    painter.save();
    painter.translate(-origin.x * inchesPerPoint, -origin.y * inchesPerPoint);
    painter.scale(inchesPerPoint, inchesPerPoint);
    painter.setOpacity(m_opacity);
    painter.fillRect(visible, Qt::white);
    m_plan->drawPage(painter, m_page, visible, devicePixelsPerInch * inchesPerPoint);
    painter.restore();
}
