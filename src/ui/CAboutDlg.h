#pragma once
// Dialog 100, "About Tresmic": the program's line, our notice, links to our web site and our
// contact page, and the copying and trademark notices.
#include <QDialog>
#include <QFont>
#include <string>

#include "app/ResourceIds.h"

namespace tresmic::ui {

constexpr int kAboutDialogId = IDD_ABOUT;
constexpr int kAboutWebsiteLinkId = IDC_ABOUT_WEBSITE;
constexpr int kAboutContactLinkId = IDC_ABOUT_CONTACT;
constexpr int kAboutWarningId = IDC_ABOUT_WARNING;
constexpr int kAboutTrademarksId = IDC_ABOUT_TRADEMARKS;

// A web address drawn centred in blue on the dialog's background; the hand pointer over it, and
// a left click opens it.
class LinkField : public QWidget {
    Q_OBJECT
  public:
    LinkField(std::string text, std::string address, QWidget* parent);
    const std::string& address() const { return address_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::string text_;
    std::string address_;
};

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    // The small font of the two notices, kept while the box is open.
    const QFont& noticeFont() const { return noticeFont_; }

  private:
    QFont noticeFont_;
};

}  // namespace tresmic::ui
