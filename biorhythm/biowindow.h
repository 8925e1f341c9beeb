#pragma once

#include "biochart.h"

#include <QWidget>
#include <array>

class AppContext;
class BioChartArea;
class QLabel;
class QTextEdit;

/** The biorhythm chart tool window "bio". */
class BioWindow final : public QWidget
{
    Q_OBJECT
public:
    /** Runs the window's start-up (caption, size and place); stays hidden. */
    explicit BioWindow(AppContext &ctx, QWidget *parent = nullptr);
    ~BioWindow() override;

    /** Recomputes the biorhythm and redraws the chart; writes ctx.bio and emits bioResultsChanged.
     */
    void bio_calc();
    /** Clears the printed texts and the chart (the next bio_calc draws anew). */
    void clearChart();
    /** Stores the window's size and place (where the platform tells it) into the settings, as
     *  the user's close does; also when the program ends with the window open. */
    void storeBounds();

    /** The last drawing: its curves, texts and span. */
    const BioDrawing &drawing() const { return m_drawing; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** The caption and, while the chart is on view, the chart follow the settings they show. */
    void followSettings();
    /** Caption " Biorythm Chart  " + titleBarText. */
    void updateCaption();
    void showAdvice(int entry, const QPointF &posPx);
    void applyDrawing();
    double adviceBoxHeight(const QString &text) const;

    AppContext &m_ctx;
    std::array<QLabel *, 3> m_label1{};
    QLabel *m_label2 = nullptr;
    BioChartArea *m_picture1 = nullptr;
    QTextEdit *m_text1 = nullptr;
    BioDrawing m_drawing;
    /** Days alive of the last run, nullopt when its dates were no real dates. */
    std::optional<int> m_daysAlive;
    double m_legendWidth = 900;
    double m_legendHeight = 240;
    /** Set while bio_calc stores the defaults it filled in (already drawn). */
    bool m_calculating = false;
};
