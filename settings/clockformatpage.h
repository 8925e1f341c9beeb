#pragma once

#include <QStringList>
#include <QWidget>

struct ConfigEnv;
class OptionGroup;
class QLabel;
class QPushButton;

/**
 * The seven format samples of a clock row: the city's time (a date-time serial, its standard
 * time as the page shows it) rendered with each row pattern and followed by the suffix.
 */
QStringList clockSamples(double cityTime, const QString &citySuffix, bool withSeconds);

/** Page 2 "時計書式": city, format, colours and font of the clock row being edited. */
class ClockFormatPage final : public QWidget
{
    Q_OBJECT
public:
    ClockFormatPage(ConfigEnv &env, QWidget *parent = nullptr);
    ~ClockFormatPage() override;

    /** Brings the page up to date for the edited row (selections, samples, colours, font). */
    void time_para_disp();
    /** Filling: the samples' text colour from the edited row. */
    void fillSampleColors();
    /** Filling: the font name and size of the edited row. */
    void fillFontLabels();
    /** The caption of city option r (1..5) red, or black. */
    void setCityRed(int city, bool red);
    /** Selects the edited row, running its action when it changes. */
    void selectEditRow(int row);
    /** Selects the city option, running its action when it changes. */
    void selectCity(int city);
    /** The edited row's city beyond the six in red while its summer time is on. */
    void colourZoneName();

signals:
    /** time_para_disp shows the record's automatic daylight-saving choice (page 0 selects it). */
    void autoDstShown(int autoDst);

private:
    int row() const;
    void onEditRow(int i);
    void onCity(int i);
    void onFormat(int i);
    void onBackColor();
    void onForeColor();
    void onFont();
    void onOtherCity();
    void onZoneChosen(const QByteArray &zone);
    void showSampleBack(quint32 bgr);
    void showSampleFore(quint32 bgr);

    ConfigEnv &m_env;
    OptionGroup *m_option10 = nullptr; // edited row
    OptionGroup *m_option5 = nullptr;  // city
    OptionGroup *m_option8 = nullptr;  // format, captions are the samples
    QLabel *m_label15 = nullptr;       // panel behind the samples
    QLabel *m_label8 = nullptr;        // font name
    QLabel *m_label16 = nullptr;       // font size
    QPushButton *m_command7 = nullptr; // background colour
    QPushButton *m_command2 = nullptr; // font
    QPushButton *m_command6 = nullptr; // text colour
    // Opens the picker of any city; the edited row's city beyond the six is named beside it.
    QPushButton *m_otherCity = nullptr;
    QLabel *m_zoneName = nullptr;
};
