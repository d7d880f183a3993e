// A `QuerySpec` as a Firestore REST structured query.

import type { QuerySpec } from '../types';
import { collectionParts } from './paths';
import { encodeValue, type RestValue } from './values';
import { canonicalFieldPath } from './writes';

interface FieldFilter {
  fieldFilter: { field: { fieldPath: string }; op: 'EQUAL'; value: RestValue };
}

export interface StructuredQuery {
  from: [{ collectionId: string }];
  where?: FieldFilter | { compositeFilter: { op: 'AND'; filters: FieldFilter[] } };
  orderBy?: [{ field: { fieldPath: string }; direction: 'ASCENDING' | 'DESCENDING' }];
  limit?: number;
}

export interface RestQuery {
  /** Resource name of the collection's parent. */
  parent: string;
  /** URL path of the parent, segments encoded, for `…:runQuery`. */
  parentUrlPath: string;
  structuredQuery: StructuredQuery;
}

// Query field names are dot-separated paths, as in the Firestore SDK.
const fieldPathOf = (field: string): string => {
  const segments = field.split('.');
  if (segments.some((segment) => segment === '')) throw new Error(`Nama field tidak valid: "${field}"`);
  return canonicalFieldPath(segments);
};

export function buildQuery(spec: QuerySpec): RestQuery {
  const { parent, parentUrlPath, collectionId } = collectionParts(spec.collection);
  const structuredQuery: StructuredQuery = { from: [{ collectionId }] };
  const filters: FieldFilter[] = (spec.where ?? []).map(({ field, value }) => ({
    fieldFilter: { field: { fieldPath: fieldPathOf(field) }, op: 'EQUAL', value: encodeValue(value, field) },
  }));
  if (filters.length === 1) structuredQuery.where = filters[0];
  if (filters.length > 1) structuredQuery.where = { compositeFilter: { op: 'AND', filters } };
  if (spec.orderBy) {
    structuredQuery.orderBy = [
      {
        field: { fieldPath: fieldPathOf(spec.orderBy.field) },
        direction: spec.orderBy.direction === 'desc' ? 'DESCENDING' : 'ASCENDING',
      },
    ];
  }
  if (spec.limit !== undefined) {
    if (!Number.isSafeInteger(spec.limit) || spec.limit < 1) {
      throw new Error(`Batas query tidak valid: ${spec.limit}`);
    }
    structuredQuery.limit = spec.limit;
  }
  return { parent, parentUrlPath, structuredQuery };
}
