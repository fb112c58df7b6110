#pragma once
// Drawing one view of a document's analysis onto a surface: the picture pane,
// an offscreen picture (clipboard, picture export) or a printer page.
#include <QtGlobal>

class Dokument;
class Grafik;
class Reaches;

// Where a drawing goes. The picture pane marks its top edge with a thin grey
// line; a picture made of the analysis (the clipboard's, an exported one) and a
// printed page show the analysis alone.
enum class Surface { PicturePane, PictureOrPage };

// Draws the background, on the picture pane the grey top edge, the page
// boundaries of the stored page setup (when `visaUtskriftsYta` is on), the
// arrows between consecutive events and then every event with its parts as the
// show flags allow. (x, y) is the document point at the surface's top-left
// corner, `scale` the device pixels per document unit. Changes nothing in the
// document (the barriers' label areas are layout's; the bottom edges it measures
// are kept in render, under the generation of each event's kept boxes); leaves
// the surface as the last drawing set it.
//
// Elements that lie wholly outside the surface (and its clip) are passed over:
// they would change no pixel.
void RitaDennaYta(
    const Dokument& dok, Grafik& g, qint64 x, qint64 y, float scale, Surface surface = Surface::PictureOrPage);
// The drawing of a picture or page with the events' reach measured beforehand at
// this scale: drawings that follow one another over an unchanged analysis (the
// pages of a print job) measure the texts and gather the boxes once, not once for
// every drawing. An event the measure does not hold (another list, other show
// flags) is measured anew.
void RitaDennaYta(const Dokument& dok, Grafik& g, qint64 x, qint64 y, float scale, const Reaches& reaches);
