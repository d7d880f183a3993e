// Document and collection paths of the community server, named as Firestore's REST API names them.

export const PROJECT_ID = 'nusakerja-local';
export const DOCUMENTS_ROOT = `projects/${PROJECT_ID}/databases/(default)/documents`;

// Empty, "." and ".." segments would change which resource a URL names; "__x__" ids are reserved.
const validSegment = (segment: string): boolean =>
  segment.length > 0 && segment !== '.' && segment !== '..' && !/^__.*__$/.test(segment);

function segmentsOf(path: string, kind: 'document' | 'collection'): string[] {
  const segments = path.split('/');
  const evenCount = segments.length % 2 === 0;
  if (!segments.every(validSegment) || evenCount !== (kind === 'document')) {
    throw new Error(`Path ${kind === 'document' ? 'dokumen' : 'koleksi'} tidak valid: "${path}"`);
  }
  return segments;
}

/** Checks a document path ("users/u1", "chats/u1/messages/m1") and returns it. */
export function documentPath(path: string): string {
  segmentsOf(path, 'document');
  return path;
}

/** The resource name of a document: "projects/…/documents/users/u1". */
export function documentName(path: string): string {
  return `${DOCUMENTS_ROOT}/${documentPath(path)}`;
}

const encodedSegments = (segments: string[]): string => segments.map(encodeURIComponent).join('/');

/** The REST URL of a document. */
export function documentUrl(serverUrl: string, path: string): string {
  return `${serverUrl}/v1/${DOCUMENTS_ROOT}/${encodedSegments(segmentsOf(path, 'document'))}`;
}

/** A collection path split into the resource name of its parent and its own id. */
export interface CollectionParts {
  /** "projects/…/documents" or "projects/…/documents/chats/u1". */
  parent: string;
  /** The URL path of the parent, with every segment encoded. */
  parentUrlPath: string;
  collectionId: string;
}

export function collectionParts(path: string): CollectionParts {
  const segments = segmentsOf(path, 'collection');
  const parentSegments = segments.slice(0, -1);
  const suffix = parentSegments.length > 0 ? `/${parentSegments.join('/')}` : '';
  const urlSuffix = parentSegments.length > 0 ? `/${encodedSegments(parentSegments)}` : '';
  return {
    parent: `${DOCUMENTS_ROOT}${suffix}`,
    parentUrlPath: `${DOCUMENTS_ROOT}${urlSuffix}`,
    collectionId: segments[segments.length - 1],
  };
}

/** The slash path of a document from its resource name; the name itself when it has another form. */
export function pathOfName(name: string): string {
  const prefix = `${DOCUMENTS_ROOT}/`;
  if (name.startsWith(prefix)) return name.slice(prefix.length);
  const marker = name.indexOf('/documents/');
  return marker >= 0 ? name.slice(marker + '/documents/'.length) : name;
}

export const idOfPath = (path: string): string => path.slice(path.lastIndexOf('/') + 1);
