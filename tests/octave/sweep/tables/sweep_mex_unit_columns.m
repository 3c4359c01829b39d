function t = sweep_mex_unit_columns ()
  % B = mex_unit_columns (A); with no output, A's own data is scaled in place
  % (the forms are run with 0 outputs too, so the in-place form meets every
  % shape below).
  t.inputs = {'A'};
  t.forms = {{[3 0 1; 4 2 -1]}
             {cat(3, [3 0; 4 2], [0 1; 5 0])}
             {complex([3; 4], [1; -7])}
             {zeros(3, 0)}
             {zeros(0, 4)}
             {[0 Inf NaN; 0 1 1]}};
  t.outputs = 1;
  t.extra = {
    'A 0 x 2^40',                    {zeros(0, 2^40)}
    'A 2^40 x 0',                    {zeros(2^40, 0)}
    'A 1 x 1000',                    {1:1000}
    'A sparse',                      {sparse([3; 4])}
    'A single',                      {single([3; 4])}
    'A logical',                     {true(2)}
    'A int32',                       {int32([3; 4])}
    'A char',                        {'ab'}
    'A realmax',                     {[realmax; realmax]}
    'A subnormal',                   {[realmin / 8; 0]}
    'A 1500 x 1500, on threads',     {reshape(mod(0:2249999, 9) - 4, 1500, 1500)}
  };
end
