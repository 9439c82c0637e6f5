/*
 * The About dialog, which puts the composed version text into its one text control when it opens.
 */
#include "ui/about_box.h"

#include "ui/about_text.h"
#include "ui/layouts/about_box_layout.h"
#include "ui/resources/resource_ids.h"

CAboutBox::CAboutBox() : CDialog(aboutBoxLayout()) {}

bool CAboutBox::OnInitDialog() {
    CDialog::OnInitDialog();
    peer().setText(IDC_ABOUT_TEXT, readAboutText());
    return true;
}
