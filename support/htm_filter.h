#pragma once

// Debian's MIME table maps *.htm to application/xhtml+xml, which the HTML
// window would show as source text. This makes such pages render as HTML.
// Call it once per process.
void registerHtmAsHtmlFilter();
