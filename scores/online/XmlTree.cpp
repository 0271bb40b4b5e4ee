/*
 * Parses XML bytes into a tree of XmlElement values with Qt's stream reader. ReadXmlTree keeps a
 * stack of open elements: a start tag pushes one, character data goes to the top one, and an end
 * tag pops it into its parent or makes it the root. Each refusal returns at once, so no partial
 * tree gets out.
 */
#include "XmlTree.h"

#include "SoapNames.h"

#include <QXmlStreamReader>
#include <utility>

namespace orvi {

namespace {

bool IsNil(const QXmlStreamAttributes& attributes) {
    // Looked up by namespace rather than by prefix, so it works whatever prefix the sender bound.
    const QStringView value = attributes
                                  .value(QString::fromLatin1(soap::kSchemaInstanceNamespace),
                                         QString::fromLatin1(soap::kNil))
                                  .trimmed();
    return value == u"true" || value == u"1";
}

XmlElement StartedElement(const QXmlStreamReader& reader) {
    XmlElement element;
    element.namespaceUri = reader.namespaceUri().toString();
    element.name = reader.name().toString();
    element.nil = IsNil(reader.attributes());
    return element;
}

} // namespace

// Searches direct children only. The pointer aims into this element's vector, so it must not
// outlive the element or a change to its children.
const XmlElement* XmlElement::Child(const QString& childNamespace, const QString& childName) const {
    for (const XmlElement& child : children) {
        if (child.Is(childNamespace, childName)) {
            return &child;
        }
    }
    return nullptr;
}

bool XmlElement::Is(const QString& elementNamespace, const QString& elementName) const {
    return namespaceUri == elementNamespace && name == elementName;
}

std::optional<XmlElement> ReadXmlTree(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    // The open elements, innermost last; a closed one moves into its parent, the root out.
    std::vector<XmlElement> open;
    std::optional<XmlElement> root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // With 32 elements open, a 33rd is refused, which also bounds the recursion when the
            // tree is destroyed.
            if (root.has_value() || static_cast<int>(open.size()) >= kMaxXmlDepth) {
                return std::nullopt;
            }
            open.push_back(StartedElement(reader));
            break;
        case QXmlStreamReader::EndElement: {
            if (open.empty()) {
                return std::nullopt;
            }
            XmlElement closed = std::move(open.back());
            open.pop_back();
            if (open.empty()) {
                root = std::move(closed);
            } else {
                open.back().children.push_back(std::move(closed));
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.empty()) {
                open.back().text += reader.text();
            }
            break;
        case QXmlStreamReader::DTD:
        // Predefined escapes such as &amp; arrive as Characters and do not end up here.
        case QXmlStreamReader::EntityReference:
            return std::nullopt;
        default:
            break;
        }
    }
    // Truncated input ends the loop with the reader's error set, so it is caught here.
    if (reader.hasError() || !root.has_value()) {
        return std::nullopt;
    }
    return root;
}

} // namespace orvi
