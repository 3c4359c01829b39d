function samples = class_samples ()
  % One small host array of each class the marshalling code meets, as rows
  % {name, array}: the values of [1 0; 3 4] in that class ('char' holds the
  % letters from 'A', 'cell' and 'struct' hold the numbers).
  x = [1 0; 3 4];
  samples = {
    'logical',        logical(x)
    'char',           char(x + 65)
    'double',         x
    'single',         single(x)
    'int8',           int8(x)
    'uint8',          uint8(x)
    'int16',          int16(x)
    'uint16',         uint16(x)
    'int32',          int32(x)
    'uint32',         uint32(x)
    'int64',          int64(x)
    'uint64',         uint64(x)
    'struct',         struct('a', x)
    'cell',           num2cell(x)
    'sparse',         sparse(x)
    'sparse logical', sparse(logical(x))
  };
end
