#!/usr/bin/python3
"""Checks that help_pages.py finds the topics a window asks for in each way
the sources ask, and that its checks refuse the faults of a page.

    scripts/help_pages_test.py
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import help_pages  # noqa: E402

SOURCES = {
    # A dialog's SETUP with its topic fourth, a list's with it third, both
    # as texts, a choice and a sum; a call naming no topic.
    "src/shop/windows/dialogs.cpp": r'''
#include "shop/windows/dialogs.h"
void open(Dialog& dialog, bool issued, const Kind& k) {
    dialog.SETUP(12, std::nullopt, std::nullopt, "ShopEdita");
    dialog.SETUP(13, std::nullopt, std::nullopt, issued ? "Ventas" : "Compras");
    logic.SETUP(true, menu(), "ShopList", false, true);
    other.SETUP(false, title, "Nombre :", 'C', 12, 0);
    editor.SETUP(10, std::nullopt, std::nullopt, texts(k).help + "Edita");
    stock.SETUP(14);
    ui::addToolAccelerators(this, kHelpTopic);
    core::LANZAAYUDA(windowTitle().contains('[') ? "MenuEmpresa" : "MenuGeneral");
    editor.ui::JDDW::SETUP(150, std::nullopt, std::nullopt, VLINE::helpTopic(kind));
    list.SETUPA(true, std::nullopt, look.helpTopic, true, true);
}
''',
    "src/shop/windows/dialogs.h": r'''
#pragma once
// Declarations name no topic: void SETUP(int n, const std::string& help = {});
constexpr const char* kHelpTopic = "ShopTools";
struct Texts {
    std::string title;
    std::string help;
    bool (*check)(int);
    struct Inner {
        int a;
        const char* b;
    } inner;
    const char* helpTopic;
    int number() const { return 1; }
};
''',
    # The tables: a function returning rows, an array of rows, and a row
    # whose field is another table's.
    "src/shop/windows/tables.cpp": r'''
Texts texts(const Kind& k) {
    if (k.issued) return {"VENTAS", "TipoVen", nullptr, {1, "x"}, "SideVen"};
    return {"COMPRAS", "TipoCom", nullptr, {2, "y"}, "SideCom"};
}
std::string VLINE::helpTopic(int kind) {
    if (kind == 1) return "LineaGrupo";
    return "LineaLista";
}
void show(const Texts& side) {
    setUp(window, Look{side.title, side.helpTopic});
}
''',
}


class Tree:
    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for rel, text in SOURCES.items():
            self.write(rel, text)
        os.makedirs(os.path.join(self.root, help_pages.HELP_FOLDER))

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def page(self, topic, body, charset=True):
        head = '<meta charset="utf-8">' if charset else ""
        self.write(os.path.join(help_pages.HELP_FOLDER, topic + ".htm"),
                   "<!DOCTYPE html><html><head>" + head + "</head><body>" + body +
                   "</body></html>")


class HelpPagesTest(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()

    def tearDown(self):
        self.tree.dir.cleanup()

    def test_every_way_of_asking_names_its_topic(self):
        found = set(help_pages.Topics(self.tree.root).found)
        self.assertEqual(found, {
            "ShopEdita", "Ventas", "Compras", "ShopList", "TipoVenEdita", "TipoComEdita",
            "ShopTools", "MenuEmpresa", "MenuGeneral", "LineaGrupo", "LineaLista", "SideVen",
            "SideCom"})

    def test_a_topic_without_its_page_and_a_page_in_fault_are_told(self):
        topics = help_pages.Topics(self.tree.root)
        for topic in topics.found:
            self.tree.page(topic, '<a href="indice.htm">i</a>')
        self.tree.page("indice.htm"[:-4], "".join(
            f'<a href="{t}.htm">{t}</a>' for t in sorted(topics.found)))
        self.assertEqual(help_pages.check(self.tree.root, topics), [])

        os.remove(os.path.join(self.tree.root, help_pages.HELP_FOLDER, "ShopEdita.htm"))
        self.tree.page("ShopList", '<span class="rotulo">Nombre</span>'
                       '<span class="rotulo">Precio</span><a href="Falta.htm">x</a>')
        self.tree.page("Ventas", "<script>alert(1)</script>", charset=False)
        self.tree.page("Suelta", "<p>x</p>")
        faults = help_pages.check(self.tree.root, topics)
        text = "\n".join(faults)
        self.assertIn("ShopEdita.htm: missing, asked for by src/shop/windows/dialogs.cpp", text)
        self.assertIn('ShopList.htm: the caption "Precio" is not one of its window\'s', text)
        self.assertNotIn('"Nombre"', text)
        self.assertIn("ShopList.htm: links to Falta.htm, which does not exist", text)
        self.assertIn("Ventas.htm: holds a script", text)
        self.assertIn("Ventas.htm: does not declare its charset", text)
        self.assertIn("Suelta.htm: not listed in indice.htm", text)


if __name__ == "__main__":
    unittest.main()
