#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// A whole XML answer read into memory as a tree of elements. Only what a SOAP answer needs is
// kept: names with their namespaces, the nil mark and the text. Anything that could make a
// small answer expensive — a DTD with its entity declarations, entity references, nesting
// deeper than any answer of the service — makes the whole document unreadable.

namespace orvi {

// The deepest nesting an answer may have; the service's deepest is six.
inline constexpr int kMaxXmlDepth = 32;

// One element of the tree.
struct XmlElement {
    QString namespaceUri;
    QString name;
    bool nil = false; // carries xsi:nil="true" or "1"
    QString text;     // its character data, joined
    std::vector<XmlElement> children;

    // The first child of that namespace and name, or none.
    const XmlElement* Child(const QString& childNamespace, const QString& childName) const;

    // Whether it has that namespace and name.
    bool Is(const QString& elementNamespace, const QString& elementName) const;
};

// The document's root element, or nothing when the bytes are not a well-formed, namespace-aware
// XML document free of DTDs and entity references within the nesting limit.
std::optional<XmlElement> ReadXmlTree(const QByteArray& bytes);

} // namespace orvi
